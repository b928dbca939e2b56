#ifndef CONTROLS_LONGPRESSMENU_H
#define CONTROLS_LONGPRESSMENU_H

#include <QBasicTimer>
#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

// A touch screen has no right button: a finger held still on a widget for the platform's
// press-and-hold time opens its context menu, as a right click does. A quick tap, or a
// finger that moves, only does what it would do anyway.
class LongPressMenu : public QObject
{
    Q_OBJECT

public:
    explicit LongPressMenu(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void start(const QMouseEvent &event);

    QWidget *m_widget;
    QBasicTimer m_timer;
    QPoint m_pressedAt;
};

#endif // CONTROLS_LONGPRESSMENU_H
