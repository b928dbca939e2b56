/*
 * Turns one key press into a typed character, a forward delete or nothing, testing the modifiers
 * before the key so that the first match decides.
 */
#include "numedit/keymap.h"

#include "numedit/numeditrules.h"

namespace {

constexpr char16_t enterCharacter = 13;

KeyMeaning typed(char16_t character)
{
    return {KeyMeaning::Kind::Typed, character};
}

} // namespace

namespace KeyMap {

KeyMeaning meaningOf(const KeyPress &press)
{
    using Key = KeyPress::Key;
    // Comes before the Alt test: AltGr may arrive with control and alt also set, and its character
    // would otherwise be lost.
    if (press.altGraph && press.key == Key::Character)
        return typed(press.character);
    // Alt and the Windows or Command key make shortcuts of the desktop or the browser.
    if (press.alt || press.meta)
        return {};
    if (press.control) {
        // Numbers the letters from 1: Ctrl+A gives 1 and Ctrl+Z gives 26, with or without Shift.
        if (press.letter >= u'A' && press.letter <= u'Z')
            return typed(char16_t(press.letter - u'A' + 1));
        if (press.key == Key::Backspace)
            return typed(controlBackspace);
        return {};
    }
    switch (press.key) {
    case Key::Character:
        return typed(press.character);
    case Key::Backspace:
        return typed(NumEditRules::backspace);
    case Key::Enter:
        return typed(enterCharacter);
    case Key::Escape:
        return typed(NumEditRules::escape);
    case Key::Delete:
        // Shift+Delete is the platform's Cut.
        if (press.shift)
            return {};
        return {KeyMeaning::Kind::DeleteForward, 0};
    case Key::Dead:
    case Key::Other:
        return {};
    }
    return {};
}

} // namespace KeyMap
