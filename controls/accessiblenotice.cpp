/*
 * Carries each text as the accessible name of an empty widget that takes neither focus nor clicks.
 */
#include "controls/accessiblenotice.h"

#include "support/accessiblerole.h"

#include <QAccessible>

namespace {

constexpr bool bridgeSendsChangedTexts = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

} // namespace

AccessibleNotice::AccessibleNotice(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleRoleOfClass(staticMetaObject, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
}

void AccessibleNotice::announce(const QString &text)
{
    if (bridgeSendsChangedTexts)
        return;
    // The name goes in before the event, as a screen reader told of the appearance then asks for
    // it.
    setAccessibleName(text);
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}
