#ifndef SUPPORT_ACCESSIBLEROLE_H
#define SUPPORT_ACCESSIBLEROLE_H

#include <QAccessible>

struct QMetaObject;

// Makes assistive technology see every widget of a class in the given role, such as a
// picture as a graphic or a main window as a frame: Qt shows a widget class it does not know
// as an anonymous area ("filler"). A window is not active for it while one of the program's
// popups holds the keyboard. Safe to call more than once.
void setAccessibleRoleOfClass(const QMetaObject &widgetClass, QAccessible::Role role);

#endif // SUPPORT_ACCESSIBLEROLE_H
