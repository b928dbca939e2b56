#include "controls/numeditmenu.h"

#include "controls/tvrnumedit.h"

#include <QIcon>
#include <QMenu>

// The entries carry QLineEdit's texts, so Qt's translations name them, but not the
// Ctrl+letter shortcuts that QLineEdit's menu shows: the box swallows those keys.
QMenu *createNumEditMenu(TVrNumEdit *box, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const auto addEntry
        = [&](const QString &text, const QString &iconName, bool enabled, auto command) {
              QAction *action = menu->addAction(QIcon::fromTheme(iconName), text);
              action->setObjectName(iconName);
              action->setEnabled(enabled);
              QObject::connect(action, &QAction::triggered, box,
                               [box, command] { box->runMenuCommand(command); });
          };
    const bool editable = !box->isReadOnly();
    const bool selected = box->hasSelectedText();
    const bool readable = box->echoMode() == QLineEdit::Normal;
    addEntry(QLineEdit::tr("&Undo"), QStringLiteral("edit-undo"), editable && box->canUndoEdit(),
             [box] { box->undoEdit(); });
    addEntry(QLineEdit::tr("&Redo"), QStringLiteral("edit-redo"), editable && box->canRedoEdit(),
             [box] { box->redoEdit(); });
    menu->addSeparator();
    addEntry(QLineEdit::tr("Cu&t"), QStringLiteral("edit-cut"), editable && selected && readable,
             [box] { box->cutEdit(); });
    addEntry(QLineEdit::tr("&Copy"), QStringLiteral("edit-copy"), selected && readable,
             [box] { box->copy(); });
    // Offered whatever the clipboard holds: asking it would wait on the program that owns
    // it, which may not answer.
    addEntry(QLineEdit::tr("&Paste"), QStringLiteral("edit-paste"), editable,
             [box] { box->pasteEdit(); });
    addEntry(QLineEdit::tr("Delete"), QStringLiteral("edit-delete"), editable && selected,
             [box] { box->deleteEdit(); });
    menu->addSeparator();
    addEntry(QLineEdit::tr("Select All"), QStringLiteral("edit-select-all"),
             !box->text().isEmpty() && box->selectedText() != box->text(),
             [box] { box->selectAll(); });
    return menu;
}
