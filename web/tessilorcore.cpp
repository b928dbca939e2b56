// The web page's calculator: the rating box, the window's two handlers and the error box,
// compiled to WebAssembly, as the desktop window runs them. The page hands it what the user did
// to the rating input and shows the state it answers.

#include "handlers/errorbox.h"
#include "handlers/ratinghandlers.h"
#include "numedit/conversionerror.h"
#include "numedit/keymap.h"
#include "numedit/numeditbox.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

namespace {

// What the page shows, in the order page.js reads it: 32-bit fields, texts as a pointer and a
// length, the box's text in UTF-16 and the others in UTF-8.
struct PageState
{
    const char16_t *text;
    int textLength;
    int cursor;
    int anchor;
    std::array<const char *, 3> results;
    std::array<int, 3> resultLengths;
    // The message of the error box to open, empty while none is to open.
    const char *error;
    int errorLength;
    const char *announcement;
    int announcementLength;
};

class Calculator : private RatingHandlers::Window, private NumEditBox::Owner
{
public:
    Calculator()
        : m_box(*this, boxSettings())
        , m_handlers(*this)
    { }

    NumEditBox &box() { return m_box; }
    std::u16string &input() { return m_input; }

    // The page has shown the error box and the user has closed it.
    void closeError()
    {
        m_errorBox.close();
        m_error.clear();
    }

    const PageState &state()
    {
        const EditState &edit = m_box.state();
        m_announcement = RatingHandlers::resultsSentence(m_results);
        m_state = {edit.text.c_str(),
                   int(edit.text.size()),
                   edit.cursor,
                   edit.anchor,
                   {},
                   {},
                   m_error.c_str(),
                   int(m_error.size()),
                   m_announcement.c_str(),
                   int(m_announcement.size())};
        for (std::size_t row = 0; row < m_results.size(); ++row) {
            m_state.results[row] = m_results[row].c_str();
            m_state.resultLengths[row] = int(m_results[row].size());
        }
        return m_state;
    }

private:
    static NumEditSettings boxSettings()
    {
        NumEditSettings settings;
        settings.maxLength = 4;
        return settings;
    }

    double readRating() override
    {
        if (const std::optional<double> value = m_box.value())
            return *value;
        throw notAFloatingPointValue(m_box.text());
    }

    void showResult(RatingHandlers::Team team, const std::string &text) override
    {
        m_results[std::size_t(team)] = text;
    }

    void boxKeyPress(char &key) override { m_handlers.keyPress(key); }
    void boxChanged() override { m_handlers.change(); }
    void boxFailed(std::exception_ptr failure) override
    {
        if (const std::optional<std::string> text = m_errorBox.open(failure))
            m_error = *text;
    }

    NumEditBox m_box;
    RatingHandlers m_handlers;
    ErrorBox m_errorBox;
    std::array<std::string, 3> m_results {"0", "0", "0"};
    std::string m_error;
    std::string m_announcement;
    std::u16string m_input;
    PageState m_state {};
};

std::u16string_view inputText(Calculator *calculator, int length)
{
    return std::u16string_view(calculator->input()).substr(0, std::size_t(length));
}

} // namespace

// What the page calls, each on the calculator it made.
extern "C" {

EMSCRIPTEN_KEEPALIVE Calculator *tessilor_create()
{
    return new Calculator;
}

// Room for a text the page is about to hand over, in UTF-16.
EMSCRIPTEN_KEEPALIVE char16_t *tessilor_input(Calculator *calculator, int length)
{
    calculator->input().assign(std::size_t(length) + 1, u'\0');
    return calculator->input().data();
}

EMSCRIPTEN_KEEPALIVE void tessilor_type(Calculator *calculator, int length)
{
    calculator->box().type(inputText(calculator, length));
}

EMSCRIPTEN_KEEPALIVE void tessilor_replace(Calculator *calculator, int start, int end, int length)
{
    calculator->box().replace(start, end, inputText(calculator, length));
}

// A key pressed in the box, as the key map reads it, with the modifiers' bits of page.js.
// Returns whether the box took it.
EMSCRIPTEN_KEEPALIVE int tessilor_key(Calculator *calculator, int key, int character, int letter,
                                      int modifiers)
{
    KeyPress press;
    press.key = KeyPress::Key(key);
    press.character = char16_t(character);
    press.letter = char16_t(letter);
    enum Modifier { shift = 1, control = 2, alt = 4, meta = 8, altGraph = 16 };
    press.shift = modifiers & shift;
    press.control = modifiers & control;
    press.alt = modifiers & alt;
    press.meta = modifiers & meta;
    press.altGraph = modifiers & altGraph;
    const KeyMeaning meaning = KeyMap::meaningOf(press);
    switch (meaning.kind) {
    case KeyMeaning::Kind::Typed:
        calculator->box().type(std::u16string(1, meaning.typed));
        return 1;
    case KeyMeaning::Kind::DeleteForward:
        calculator->box().deleteForward();
        return 1;
    case KeyMeaning::Kind::None:
        break;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE void tessilor_delete_forward(Calculator *calculator)
{
    calculator->box().deleteForward();
}

EMSCRIPTEN_KEEPALIVE void tessilor_delete_selection(Calculator *calculator)
{
    calculator->box().deleteSelection();
}

EMSCRIPTEN_KEEPALIVE void tessilor_undo(Calculator *calculator)
{
    calculator->box().undo();
}

EMSCRIPTEN_KEEPALIVE void tessilor_redo(Calculator *calculator)
{
    calculator->box().redo();
}

EMSCRIPTEN_KEEPALIVE void tessilor_select(Calculator *calculator, int anchor, int cursor)
{
    calculator->box().select(anchor, cursor);
}

EMSCRIPTEN_KEEPALIVE void tessilor_enter(Calculator *calculator)
{
    calculator->box().enter();
}

EMSCRIPTEN_KEEPALIVE void tessilor_close_error(Calculator *calculator)
{
    calculator->closeError();
}

EMSCRIPTEN_KEEPALIVE const PageState *tessilor_state(Calculator *calculator)
{
    return &calculator->state();
}

} // extern "C"
