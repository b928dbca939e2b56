#ifndef TESTS_MENUENTRIES_H
#define TESTS_MENUENTRIES_H

#include <QAction>
#include <QMenu>
#include <QStringList>

// A menu's entries as a user reads them: without separators and without the '&' that marks
// each one's access key.
inline QStringList menuEntries(const QMenu &menu)
{
    QStringList entries;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator())
            entries << action->text().remove(u'&');
    }
    return entries;
}

// The entry a user reads as entry, or nullptr where the menu has none.
inline QAction *menuEntry(const QMenu &menu, const QString &entry)
{
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator() && action->text().remove(u'&') == entry)
            return action;
    }
    return nullptr;
}

#endif // TESTS_MENUENTRIES_H
