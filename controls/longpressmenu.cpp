/*
 * Turns a held touch into a context menu: the event filter starts a timer on a touch press, a
 * release or a drag stops it, and its expiry sends the widget a menu event at the pressed point.
 */
#include "controls/longpressmenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWidget>

LongPressMenu::LongPressMenu(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
}

// With a drag distance of 10, a move by (6, 4) keeps the timer running and one by (6, 5) stops it.
bool LongPressMenu::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The second tap of a double tap may be held too.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        start(*static_cast<QMouseEvent *>(event));
    else if (type == QEvent::MouseButtonRelease
             || (type == QEvent::MouseMove
                 && (static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressedAt)
                         .manhattanLength()
                     > QApplication::startDragDistance()))
        m_timer.stop();
    // The base returns false, so the widget still gets the event.
    return QObject::eventFilter(watched, event);
}

void LongPressMenu::start(const QMouseEvent &event)
{
    if (event.button() == Qt::LeftButton
        && event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) {
        m_pressedAt = event.position().toPoint();
        m_timer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    }
}

void LongPressMenu::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // The timer repeats until stopped, and a menu run inside the handler would let it fire again.
    m_timer.stop();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, m_pressedAt,
                                m_widget->mapToGlobal(m_pressedAt));
    QCoreApplication::sendEvent(m_widget, &menuEvent);
}
