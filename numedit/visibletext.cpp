/*
 * Rewrites UTF-16 text for display, or encodes it as UTF-8, one character at a time. Both public
 * functions hand a lambda to forEachCharacter, which joins surrogate pairs first, so a surrogate
 * that reaches the lambda is one without its partner. visibleText then chooses between writeOut
 * and appendUtf16, while toUtf8 spells nothing out and replaces only such lone halves.
 */
#include "numedit/visibletext.h"

#include <algorithm>
#include <array>

namespace {

// Both ends belong to the range, so a single character has first equal to last.
struct CodePointRange
{
    char32_t first;
    char32_t last;
};

// Unicode 15.1's control and format characters and its separators (categories Cc, Cf, Zs,
// Zl and Zp), but the plain space.
constexpr std::array<CodePointRange, 25> hidingCharacters {{
    {0x0, 0x1f},        {0x7f, 0xa0},       {0xad, 0xad},       {0x600, 0x605},
    {0x61c, 0x61c},     {0x6dd, 0x6dd},     {0x70f, 0x70f},     {0x890, 0x891},
    {0x8e2, 0x8e2},     {0x1680, 0x1680},   {0x180e, 0x180e},   {0x2000, 0x200f},
    {0x2028, 0x202f},   {0x205f, 0x2064},   {0x2066, 0x206f},   {0x3000, 0x3000},
    {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
    {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
    {0xe0020, 0xe007f},
}};

bool hidesInsteadOfShowing(char32_t character)
{
    // The binary search needs the ranges ascending and apart. It finds the first range that ends
    // at or after the character, which leaves only its start to test: for U+00AE that is
    // 0x600..0x605, which starts later, so the character is shown.
    const auto range = std::lower_bound(
        hidingCharacters.begin(), hidingCharacters.end(), character,
        [](const CodePointRange &range, char32_t value) { return range.last < value; });
    return range != hidingCharacters.end() && range->first <= character;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xdc00 && unit <= 0xdfff;
}

bool isSurrogate(char32_t character)
{
    return character >= 0xd800 && character <= 0xdfff;
}

// Calls the function for each character, half a pair as a character of its own.
template<typename Function> void forEachCharacter(std::u16string_view text, Function function)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t character = text[at];
        if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600. The extra step of the index keeps the second half from being visited again.
            character = 0x10000 + ((character - 0xd800) << 10) + (text[at + 1] - 0xdc00);
            ++at;
        }
        function(character);
    }
}

// "<U+XXXX>", with at least four hexadecimal digits.
void writeOut(std::u16string &text, char32_t character)
{
    constexpr std::u16string_view hexDigits = u"0123456789ABCDEF";
    int digits = 4;
    // Adds a digit while anything remains above those counted, so U+1F600 gets five. Stopping at 8
    // keeps the shift below the 32 bits of the value.
    while (digits < 8 && character >> (4 * digits))
        ++digits;
    text += u"<U+";
    for (int digit = digits - 1; digit >= 0; --digit)
        text += hexDigits[(character >> (4 * digit)) & 0xf];
    text += u'>';
}

void appendUtf16(std::u16string &text, char32_t character)
{
    if (character < 0x10000) {
        text += char16_t(character);
    } else {
        // The reverse of the joining in forEachCharacter: U+1F600 less 0x10000 is 0xF600, whose
        // upper bits give D83D and lower ten DE00.
        text += char16_t(0xd800 + ((character - 0x10000) >> 10));
        text += char16_t(0xdc00 + ((character - 0x10000) & 0x3ff));
    }
}

} // namespace

std::u16string visibleText(std::u16string_view text, CanDraw canDraw)
{
    std::u16string shown;
    forEachCharacter(text, [&](char32_t character) {
        // canDraw comes last, so it is asked only about characters that passed the other two
        // tests, and a null one refuses nothing.
        if (hidesInsteadOfShowing(character) || isSurrogate(character)
            || (canDraw && !canDraw(character))) {
            writeOut(shown, character);
        } else {
            appendUtf16(shown, character);
        }
    });
    return shown;
}

std::string toUtf8(std::u16string_view text)
{
    std::string encoded;
    forEachCharacter(text, [&](char32_t character) {
        // Half a pair cannot be written in UTF-8; it becomes the replacement character.
        if (isSurrogate(character))
            character = 0xfffd;
        if (character < 0x80) {
            encoded += char(character);
        } else if (character < 0x800) {
            encoded += char(0xc0 | (character >> 6));
            encoded += char(0x80 | (character & 0x3f));
        } else if (character < 0x10000) {
            // The lead byte takes the top four bits and each following byte six: U+20AC becomes E2
            // 82 AC. The replacement character also takes this branch.
            encoded += char(0xe0 | (character >> 12));
            encoded += char(0x80 | ((character >> 6) & 0x3f));
            encoded += char(0x80 | (character & 0x3f));
        } else {
            encoded += char(0xf0 | (character >> 18));
            encoded += char(0x80 | ((character >> 12) & 0x3f));
            encoded += char(0x80 | ((character >> 6) & 0x3f));
            encoded += char(0x80 | (character & 0x3f));
        }
    });
    return encoded;
}
