#ifndef CONTROLS_ACCESSIBLENOTICE_H
#define CONTROLS_ACCESSIBLENOTICE_H

#include <QString>
#include <QWidget>

// Something screen readers speak once each time it is given a text, while the focus stays
// where it is; it shows nothing on the screen. Qt before 6.8 sends a change of a name or a
// description to the accessibility bus without the new text, so there the text travels as a
// notification that appears, which screen readers speak as it comes. From Qt 6.8 the bridge
// sends the text itself, and a change of the focused control's description is spoken: then
// the notice leaves it to that, rather than have everything said twice.
class AccessibleNotice : public QWidget
{
    Q_OBJECT

public:
    explicit AccessibleNotice(QWidget *parent = nullptr);

    void announce(const QString &text);
};

#endif // CONTROLS_ACCESSIBLENOTICE_H
