/*
 * Plays script steps on a Calculator by turning each into one call on its box: a paste replaces a
 * range, a caret move selects, and other keys are pressed. The new caret or range is worked out
 * here from the box's state, so the box is given positions rather than arrow keys. An error left
 * by a step is kept in errors and closed before play returns.
 */
#ifndef TESTS_COREWINDOW_H
#define TESTS_COREWINDOW_H

// The calculator without a toolkit, as the tests of the box's machine and its fuzzer play it.

#include "handlers/calculator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

inline std::u16string utf16(const std::string &utf8)
{
    std::u16string text;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the length and its own low bits, and each later byte adds six more.
        // For E2 81 A8, length is 3 and the lead gives 2, then 0x81, then 0x2068.
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int i = 1; i < length; ++i)
            character = (character << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3f);
        at += std::size_t(length);
        if (character < 0x10000) {
            text += char16_t(character);
        } else {
            // Characters past 0xffff take two units: 0x1f600 leaves 0xf600, which splits into
            // 0xd83d and 0xde00.
            text += char16_t(0xd800 + ((character - 0x10000) >> 10));
            text += char16_t(0xdc00 + ((character - 0x10000) & 0x3ff));
        }
    }
    return text;
}

// The calculator played by the steps of the key-script language that every front end's
// tests share; every error box is answered as it opens, and its text kept.
class CoreWindow
{
public:
    void play(const std::string &step)
    {
        NumEditBox &box = m_calculator.box();
        const EditState &state = box.state();
        const int length = int(state.text.size());
        const bool extend = step.starts_with("Shift+");
        const std::string key = extend ? step.substr(6) : step;
        if (step.starts_with("Paste:")) {
            // The anchor lies after the cursor when a selection was extended to the left, so the
            // ends are put in order first.
            box.replace(std::min(state.anchor, state.cursor), std::max(state.anchor, state.cursor),
                        utf16(step.substr(6)));
        } else if (key == "Home" || key == "End" || key == "Left" || key == "Right") {
            // Left and Right start from the cursor even when there is a selection. With the anchor
            // at 1 and the cursor at 3, Left selects 2 to 2, and Shift+Left selects 1 to 2.
            const int caret = key == "Home" ? 0
                : key == "End"              ? length
                               : std::clamp(state.cursor + (key == "Left" ? -1 : 1), 0, length);
            box.select(extend ? state.anchor : caret, caret);
        } else if (step == "SelectAll") {
            box.select(0, length);
        } else {
            box.press(keyPressOf(step));
        }
        // Checked once after the call, so a step adds at most one entry to errors.
        if (!m_calculator.error().empty()) {
            errors.push_back(m_calculator.error());
            m_calculator.closeError();
        }
    }

    const EditState &state() const { return m_calculator.box().state(); }
    const std::u16string &text() const { return m_calculator.box().text(); }
    std::string results() const
    {
        const std::array<std::string, 3> &shown = m_calculator.results();
        return shown[0] + " " + shown[1] + " " + shown[2];
    }
    std::vector<std::string> errors;

private:
    static KeyPress keyPressOf(const std::string &step)
    {
        KeyPress press;
        if (step.starts_with("Ctrl+") && step.size() == 6) {
            press.control = true;
            press.letter = char16_t(step.back());
        } else if (step == "Backspace") {
            press.key = KeyPress::Key::Backspace;
        } else if (step == "Delete") {
            press.key = KeyPress::Key::Delete;
        } else if (step == "Enter") {
            press.key = KeyPress::Key::Enter;
        } else if (step == "Esc") {
            press.key = KeyPress::Key::Escape;
        } else if (step.size() == 1) {
            press.key = KeyPress::Key::Character;
            press.character = char16_t(step.front());
        } else {
            // A misspelt step stops the test instead of passing as a key without effect.
            // Shift+Delete ends here too, as the whole step is passed in, not the key without its
            // prefix.
            throw std::invalid_argument("unknown script step " + step);
        }
        return press;
    }

    Calculator m_calculator;
};

#endif // TESTS_COREWINDOW_H
