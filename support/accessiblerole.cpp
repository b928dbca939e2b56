#include "support/accessiblerole.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role> &rolesByClass()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

// A window, which is not active while one of the program's popups, such as a context menu,
// holds the keyboard. Qt tells the window's focus going to the popup as a change of its
// activation, which it reads from here: as an activation, a screen reader would read the
// window's title over the menu. When the popup closes, the window is active again, and the
// screen reader reads what has the focus.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (QApplication::activePopupWidget())
            state.active = false;
        return state;
    }
};

QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    const auto role = rolesByClass().constFind(className);
    if (role == rolesByClass().cend() || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (*role == QAccessible::Window)
        return new WindowAccessible(widget);
    return new QAccessibleWidget(widget, *role);
}

} // namespace

void setAccessibleRoleOfClass(const QMetaObject &widgetClass, QAccessible::Role role)
{
    // The static's initialiser runs once, so later calls just add to the table.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    rolesByClass().insert(QString::fromLatin1(widgetClass.className()), role);
}
