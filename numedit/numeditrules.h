#ifndef NUMEDIT_NUMEDITRULES_H
#define NUMEDIT_NUMEDITRULES_H

#include "numedit/edithistory.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What decides the numeric edit box's behaviour, without a toolkit: each front end (the
// desktop's Qt box, the web page's input) asks these rules what an edit makes of the text
// and shows the answer, so that the two cannot drift apart.
struct NumEditSettings
{
    int maxLength = 0; // the most characters a user's edit may leave; 0: no limit
    int decimals = 0; // with none, the decimal separator cannot be typed
    bool restoreOnEsc = false; // Esc puts back the text the box had when it was entered
    double minValue = 0; // what an empty box reads as
    char16_t decimalSeparator = u'.';
};

// What one change did to the box's text: from start on, removed characters replaced by
// inserted. A change the box or the program makes as a whole (the sign toggle, Esc, a step
// in the history, a text the program sets) replaces the whole text.
struct TextChange
{
    int start = 0;
    int removed = 0;
    std::u16string inserted;
    bool wholeText = false;
};

namespace NumEditRules {

inline constexpr char16_t backspace = 8;
inline constexpr char16_t escape = 27;

// What the box's own rules make of a typed character: the key handed on to the owner's
// key-press event and then the editor (NUL when refused), and the text the box sets itself
// first, which the length limit does not bind: the minus key's sign toggle, or the text Esc
// restores.
struct KeyOutcome
{
    char key = '\0';
    std::optional<EditState> setByBox;
};
KeyOutcome applyKeyRules(char16_t typed, const EditState &state, const NumEditSettings &settings,
                         std::u16string_view textOnEntry);

// The minus key: a leading sign taken away or put in front, the caret (the start of any
// selection) kept beside the same digit. Nothing where a minus stands elsewhere, which only a
// paste can put there: removing the first character would destroy a digit.
std::optional<EditState> signToggled(const EditState &state);

// What the editor makes of a key that passed every rule: a digit or separator replaces the
// selection or goes in at the caret, unless the text would then be longer than the limit;
// Backspace deletes the selection or the character before the caret. Nothing when the text
// stays as it is.
std::optional<EditState> typedIntoEditor(char key, const EditState &state, int maxLength);

// How many characters an edit may bring in place of the replaced ones; -1 without a limit.
std::ptrdiff_t roomBeside(std::size_t length, std::size_t replaced, int maxLength);

// What of a pasted or dropped text goes in: its first line, so that a line copied with its
// ending (from a terminal or a spreadsheet cell) pastes as what it shows, and of that as many
// first characters as there is room for (room < 0: no limit), never half a surrogate pair.
// Only what can go in is looked at, so a huge paste costs no more than that.
std::u16string pastedPart(std::u16string_view text, std::ptrdiff_t room);

// A paste, a drop, a screen reader's or an input method's write: the characters from start
// up to end (any ints) replaced by what of the text goes in, the caret after it.
EditState pastedInto(const EditState &state, int start, int end, std::u16string_view text,
                     int maxLength);

// The smallest range in which two texts differ: what an editor that wrote into the box on its
// own changed, and what a screen reader is told an edit changed.
TextChange changeBetween(std::u16string_view before, std::u16string_view after);

// The text as a number: the minimum value when empty, nothing for a text that is no number.
std::optional<double> valueOf(std::u16string_view text, const NumEditSettings &settings);

} // namespace NumEditRules

#endif // NUMEDIT_NUMEDITRULES_H
