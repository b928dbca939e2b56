#ifndef TESTS_COREWINDOW_H
#define TESTS_COREWINDOW_H

// The calculator window without a toolkit, for the tests of the box's machine and its fuzzer:
// the machine, the two handlers, three result rows and the error box, played with the steps
// of the key-script language that every front end's tests share.

#include "handlers/errorbox.h"
#include "handlers/ratinghandlers.h"
#include "numedit/conversionerror.h"
#include "numedit/keymap.h"
#include "numedit/numeditbox.h"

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
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int i = 1; i < length; ++i)
            character = (character << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3f);
        at += std::size_t(length);
        if (character < 0x10000) {
            text += char16_t(character);
        } else {
            text += char16_t(0xd800 + ((character - 0x10000) >> 10));
            text += char16_t(0xdc00 + ((character - 0x10000) & 0x3ff));
        }
    }
    return text;
}

// Every error box is answered as it opens; its text is kept.
class CoreWindow : private RatingHandlers::Window, private NumEditBox::Owner
{
public:
    CoreWindow()
        : m_box(*this, boxSettings())
        , m_handlers(*this)
    { }

    // One step of the key-script language that the front ends' tests share.
    void play(const std::string &step)
    {
        const EditState &state = m_box.state();
        const int length = int(state.text.size());
        const bool extend = step.starts_with("Shift+");
        const std::string key = extend ? step.substr(6) : step;
        if (step.starts_with("Paste:")) {
            m_box.replace(std::min(state.anchor, state.cursor),
                          std::max(state.anchor, state.cursor), utf16(step.substr(6)));
        } else if (key == "Home" || key == "End" || key == "Left" || key == "Right") {
            const int caret = key == "Home" ? 0
                : key == "End"              ? length
                               : std::clamp(state.cursor + (key == "Left" ? -1 : 1), 0, length);
            m_box.select(extend ? state.anchor : caret, caret);
        } else if (step == "SelectAll") {
            m_box.select(0, length);
        } else {
            press(keyPressOf(step));
        }
    }

    const EditState &state() const { return m_box.state(); }
    const std::u16string &text() const { return m_box.text(); }
    std::string results() const { return m_shown[0] + " " + m_shown[1] + " " + m_shown[2]; }
    std::vector<std::string> errors;

private:
    static NumEditSettings boxSettings()
    {
        NumEditSettings settings;
        settings.maxLength = 4;
        return settings;
    }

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
            throw std::invalid_argument("unknown script step " + step);
        }
        return press;
    }

    void press(const KeyPress &press)
    {
        const KeyMeaning meaning = KeyMap::meaningOf(press);
        if (meaning.kind == KeyMeaning::Kind::Typed)
            m_box.type(std::u16string(1, meaning.typed));
        else if (meaning.kind == KeyMeaning::Kind::DeleteForward)
            m_box.deleteForward();
    }

    double readRating() override
    {
        if (const std::optional<double> value = m_box.value())
            return *value;
        throw notAFloatingPointValue(m_box.text());
    }

    void showResult(RatingHandlers::Team team, const std::string &text) override
    {
        m_shown[std::size_t(team)] = text;
    }

    void boxKeyPress(char &key) override { m_handlers.keyPress(key); }
    void boxChanged() override { m_handlers.change(); }
    void boxFailed(std::exception_ptr failure) override
    {
        if (const std::optional<std::string> text = m_errorBox.open(failure)) {
            errors.push_back(*text);
            m_errorBox.close();
        }
    }

    NumEditBox m_box;
    RatingHandlers m_handlers;
    ErrorBox m_errorBox;
    std::array<std::string, 3> m_shown {"0", "0", "0"};
};

#endif // TESTS_COREWINDOW_H
