#ifndef CONTROLS_TYPEDCHARACTER_H
#define CONTROLS_TYPEDCHARACTER_H

#include "numedit/keymap.h"

class QKeyEvent;

namespace TypedCharacter {

// A Qt key press as the box's key map reads it.
KeyPress keyPressOf(const QKeyEvent &event);

// Whether a key press that the box does not take must still be kept from QLineEdit, which
// would otherwise edit the text past the box's rules: a combination that carries text (Alt+A,
// Ctrl+5) or any Backspace, which edits only as a typed character.
bool mustNotReachEditor(const QKeyEvent &event);

} // namespace TypedCharacter

#endif // CONTROLS_TYPEDCHARACTER_H
