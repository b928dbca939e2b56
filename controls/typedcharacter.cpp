/*
 * Sorts key presses in two steps that share no state: of() turns a press into at most one
 * character, and mustNotReachEditor() judges those left without one.
 */
#include "controls/typedcharacter.h"

#include <QKeyEvent>

namespace TypedCharacter {

// The modifiers decide, not the event's text: X11 sends "\x16" for Ctrl+V, QTest sends "v".
std::optional<QChar> of(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const int key = event.key();
    if (modifiers & Qt::ControlModifier) {
        // Letter keys are consecutive, so A gives 1 and V, the twenty-second, gives 22, which is
        // 0x16.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(char16_t(key - Qt::Key_A + 1));
        if (key == Qt::Key_Backspace)
            return QChar(del);
        return std::nullopt;
    }
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(backspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(enter);
    case Qt::Key_Escape:
        return QChar(escape);
    default:
        break;
    }
    const QString text = event.text();
    // A control character in the text, such as a tab, is not printable and counts as typing
    // nothing.
    if (!text.isEmpty() && text.front().isPrint())
        return text.front();
    return std::nullopt;
}

bool mustNotReachEditor(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace)
        return true;
    const QString text = event.text();
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !text.isEmpty() && text.front().isPrint();
}

} // namespace TypedCharacter
