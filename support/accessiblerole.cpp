/*
 * Keeps a table of roles by class name and gives Qt one factory that looks widgets up in it; for a
 * class not in the table the factory returns null, which leaves the choice to Qt.
 */
#include "support/accessiblerole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role> &rolesByClass()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    const auto role = rolesByClass().constFind(className);
    if (role == rolesByClass().cend() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), *role);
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
