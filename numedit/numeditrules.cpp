/*
 * Works out what a user's action makes of an edit state, in functions that keep nothing between
 * calls. A typed character passes applyKeyRules, which answers with a state to set, a key for
 * typedIntoEditor, or neither. Inserted text goes through pastedInto, which gets the space from
 * roomBeside and the part that fits from pastedPart. New states come back with the selection
 * collapsed to a caret. Positions and lengths count UTF-16 units, and typedIntoEditor uses cursor
 * and anchor unchecked, so both must lie within the text.
 */
#include "numedit/numeditrules.h"

#include "numedit/textconversion.h"

#include <algorithm>

namespace {

bool isAsciiDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

bool isLineBreak(char16_t character)
{
    return character == u'\n' || character == u'\r' || character == u'\u2028'
        || character == u'\u2029';
}

bool isHighSurrogate(char16_t character)
{
    return character >= 0xd800 && character <= 0xdbff;
}

bool isLowSurrogate(char16_t character)
{
    return character >= 0xdc00 && character <= 0xdfff;
}

int selectionStart(const EditState &state)
{
    return std::min(state.cursor, state.anchor);
}

int selectionEnd(const EditState &state)
{
    return std::max(state.cursor, state.anchor);
}

EditState withCaret(std::u16string text, int caret)
{
    return {std::move(text), caret, caret};
}

} // namespace

namespace NumEditRules {

KeyOutcome applyKeyRules(char16_t typed, const EditState &state, const NumEditSettings &settings,
                         std::u16string_view textOnEntry)
{
    // The key stays NUL even when signToggled returns nothing, so a minus never reaches the editor
    // as a character.
    if (typed == u'-')
        return {'\0', signToggled(state)};
    if (typed == escape && settings.restoreOnEsc) {
        const std::u16string restored(textOnEntry);
        return {'\0', withCaret(restored, int(restored.size()))};
    }
    // The key is handed on as a char, hence the ASCII bound on the separator. The search covers
    // the whole text, the selection included.
    const bool separatorAllowed = settings.decimals > 0 && typed == settings.decimalSeparator
        && typed < 0x80 && state.text.find(typed) == std::u16string::npos;
    if (typed == backspace || isAsciiDigit(typed) || separatorAllowed)
        return {char(typed), std::nullopt};
    return {};
}

std::optional<EditState> signToggled(const EditState &state)
{
    std::u16string toggled = state.text;
    int position = selectionStart(state);
    // With the caret at the end, "-12" becomes "12" and the caret goes from 3 to 2; a caret
    // already at 0 stays there.
    if (toggled.starts_with(u'-')) {
        toggled.erase(0, 1);
        position = std::max(0, position - 1);
    } else if (toggled.find(u'-') == std::u16string::npos) {
        toggled.insert(toggled.begin(), u'-');
        ++position;
    } else {
        return std::nullopt;
    }
    return withCaret(std::move(toggled), position);
}

std::optional<EditState> typedIntoEditor(char key, const EditState &state, int maxLength)
{
    const int start = selectionStart(state);
    const int end = selectionEnd(state);
    std::u16string text = state.text;
    if (key == char(backspace)) {
        if (start != end) {
            text.erase(std::size_t(start), std::size_t(end - start));
            return withCaret(std::move(text), start);
        }
        if (start == 0)
            return std::nullopt;
        // A character written as a surrogate pair goes whole.
        int from = start - 1;
        // Both halves are tested, so a low surrogate without its partner is deleted alone.
        if (from > 0 && isLowSurrogate(text[std::size_t(from)])
            && isHighSurrogate(text[std::size_t(from - 1)]))
            --from;
        text.erase(std::size_t(from), std::size_t(start - from));
        return withCaret(std::move(text), from);
    }
    // Only 0 refuses the key, since -1 means no limit. With a limit of 4, "1234" has no room at a
    // bare caret, but room for 2 when two characters are selected.
    if (roomBeside(text.size(), std::size_t(end - start), maxLength) == 0)
        return std::nullopt;
    text.replace(std::size_t(start), std::size_t(end - start), 1, char16_t(key));
    return withCaret(std::move(text), start + 1);
}

std::ptrdiff_t roomBeside(std::size_t length, std::size_t replaced, int maxLength)
{
    if (maxLength <= 0)
        return -1;
    // A text set past the limit must not give a negative room, which would read as unlimited: 6
    // characters under a limit of 4 give 0, not -2.
    return std::max<std::ptrdiff_t>(maxLength - std::ptrdiff_t(length - replaced), 0);
}

std::u16string pastedPart(std::u16string_view text, std::ptrdiff_t room)
{
    if (room >= 0 && std::ptrdiff_t(text.size()) > room) {
        text = text.substr(0, std::size_t(room));
        // The cut may have fallen inside a pair, leaving its first half last.
        if (!text.empty() && isHighSurrogate(text.back()))
            text.remove_suffix(1);
    }
    return std::u16string(text.substr(
        0, std::size_t(std::find_if(text.begin(), text.end(), isLineBreak) - text.begin())));
}

EditState pastedInto(const EditState &state, int start, int end, std::u16string_view text,
                     int maxLength)
{
    const int length = int(state.text.size());
    start = std::clamp(start, 0, length);
    // Clamping from start upwards turns a reversed range into an empty one: 5..2 becomes an
    // insertion at 5.
    end = std::clamp(end, start, length);
    const std::u16string part
        = pastedPart(text, roomBeside(state.text.size(), std::size_t(end - start), maxLength));
    std::u16string result = state.text;
    result.replace(std::size_t(start), std::size_t(end - start), part);
    return withCaret(std::move(result), start + int(part.size()));
}

TextChange changeBetween(std::u16string_view before, std::u16string_view after)
{
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    // Leaving out the head keeps the two matches from overlapping. From "11" to "111" the head is
    // 2 and the tail 0, so one "1" is inserted at 2.
    while (tail < before.size() - head && tail < after.size() - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {int(head), int(before.size() - head - tail),
            std::u16string(after.substr(head, after.size() - head - tail)), false};
}

std::optional<double> valueOf(std::u16string_view text, const NumEditSettings &settings)
{
    // Only a text without any characters counts as empty; one of blanks alone goes to TextToFloat
    // and gives nothing.
    if (text.empty())
        return settings.minValue;
    return TextToFloat(text, settings.decimalSeparator);
}

} // namespace NumEditRules
