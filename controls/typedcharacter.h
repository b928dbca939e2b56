#ifndef CONTROLS_TYPEDCHARACTER_H
#define CONTROLS_TYPEDCHARACTER_H

#include <QChar>

#include <optional>

class QKeyEvent;

namespace TypedCharacter {

inline constexpr char16_t backspace = 8;
inline constexpr char16_t enter = 13;
inline constexpr char16_t escape = 27;
inline constexpr char16_t del = 127;

// The character a key press types, the way a Windows edit box receives it: printable
// characters, Backspace, Enter, Esc, and Ctrl+letter as its control code (Ctrl+V is 0x16).
// Keys that type nothing (Delete, arrows, Home, dead keys, Alt+anything) give nothing.
std::optional<QChar> of(const QKeyEvent &event);

// Whether a key press that types nothing must still be kept from the editor, which would
// otherwise edit the text past the box's rules: a combination that carries text (Alt+A,
// Ctrl+5) or any Backspace, which edits only as a typed character.
bool mustNotReachEditor(const QKeyEvent &event);

} // namespace TypedCharacter

#endif // CONTROLS_TYPEDCHARACTER_H
