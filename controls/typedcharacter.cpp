#include "controls/typedcharacter.h"

#include <QKeyEvent>

namespace {

bool writesPrintableText(const QKeyEvent &event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

KeyPress::Key keyOf(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay)
        return KeyPress::Key::Dead;
    switch (key) {
    case Qt::Key_Backspace:
        return KeyPress::Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyPress::Key::Enter;
    case Qt::Key_Escape:
        return KeyPress::Key::Escape;
    case Qt::Key_Delete:
        return KeyPress::Key::Delete;
    default:
        return writesPrintableText(event) ? KeyPress::Key::Character : KeyPress::Key::Other;
    }
}

} // namespace

namespace TypedCharacter {

// The modifiers and the key decide, not the event's text for a combination: X11 sends "\x16"
// for Ctrl+V, QTest sends "v".
KeyPress keyPressOf(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyPress press;
    press.key = keyOf(event);
    if (press.key == KeyPress::Key::Character)
        press.character = event.text().front().unicode();
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        press.letter = char16_t(u'A' + (event.key() - Qt::Key_A));
    press.shift = modifiers & Qt::ShiftModifier;
    press.control = modifiers & Qt::ControlModifier;
    press.alt = modifiers & Qt::AltModifier;
    press.meta = modifiers & Qt::MetaModifier;
    // X11 and Wayland report AltGr as a modifier of its own, Windows as Ctrl and Alt.
    press.altGraph = modifiers & Qt::GroupSwitchModifier;
#ifdef Q_OS_WIN
    press.altGraph = press.altGraph || (press.control && press.alt && writesPrintableText(event));
#endif
    return press;
}

bool mustNotReachEditor(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace)
        return true;
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && writesPrintableText(event);
}

} // namespace TypedCharacter
