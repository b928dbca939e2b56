#ifndef NUMEDIT_KEYMAP_H
#define NUMEDIT_KEYMAP_H

// What a key means to the rating box, decided once for every front end, the way a Windows
// edit box receives its keys: printable characters, Backspace, Enter, Esc and Ctrl+letter
// are typed characters (Ctrl+V is 0x16, which the key rules refuse); Delete is an edit of its
// own; everything else is not the box's.

// A key press as a front end reports it.
struct KeyPress
{
    enum class Key { Character, Backspace, Enter, Escape, Delete, Dead, Other };
    Key key = Key::Other;
    // What a Key::Character writes, with AltGr's or Shift's help.
    char16_t character = 0;
    // The Latin letter on the key, 'A' to 'Z', or 0.
    char16_t letter = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
    // AltGr, which some platforms report as Ctrl and Alt together: the key writes its
    // character, and no combination is made.
    bool altGraph = false;
};

struct KeyMeaning
{
    enum class Kind { Typed, DeleteForward, None };
    Kind kind = Kind::None;
    // The character typed, for Kind::Typed.
    char16_t typed = 0;
};

namespace KeyMap {

inline constexpr char16_t controlBackspace = 127;

KeyMeaning meaningOf(const KeyPress &press);

} // namespace KeyMap

#endif // NUMEDIT_KEYMAP_H
