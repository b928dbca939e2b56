// What the web page calls of the calculator compiled to WebAssembly: the rating box, the
// window's two handlers and the error box, as the desktop window runs them. The page hands it
// what the user did to the rating input and shows the state it answers.

#include "handlers/calculator.h"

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

// The page's calculator, with room for a text the page hands over and the record it reads.
struct PageCalculator
{
    Calculator calculator;
    std::u16string input;
    std::string announcement;
    PageState state {};
};

std::u16string_view inputText(PageCalculator *page, int length)
{
    return std::u16string_view(page->input).substr(0, std::size_t(length));
}

} // namespace

// What the page calls, each on the calculator it made.
extern "C" {

EMSCRIPTEN_KEEPALIVE PageCalculator *tessilor_create()
{
    return new PageCalculator;
}

// Room for a text the page is about to hand over, in UTF-16.
EMSCRIPTEN_KEEPALIVE char16_t *tessilor_input(PageCalculator *page, int length)
{
    page->input.assign(std::size_t(length) + 1, u'\0');
    return page->input.data();
}

EMSCRIPTEN_KEEPALIVE void tessilor_type(PageCalculator *page, int length)
{
    page->calculator.box().type(inputText(page, length));
}

EMSCRIPTEN_KEEPALIVE void tessilor_replace(PageCalculator *page, int start, int end, int length)
{
    page->calculator.box().replace(start, end, inputText(page, length));
}

// A key pressed in the box, with the modifiers' bits of page.js. Returns whether the box took
// it.
EMSCRIPTEN_KEEPALIVE int tessilor_key(PageCalculator *page, int key, int character, int letter,
                                      int modifiers)
{
    enum Modifier { shift = 1, control = 2, alt = 4, meta = 8, altGraph = 16 };
    KeyPress press;
    press.key = KeyPress::Key(key);
    press.character = char16_t(character);
    press.letter = char16_t(letter);
    press.shift = modifiers & shift;
    press.control = modifiers & control;
    press.alt = modifiers & alt;
    press.meta = modifiers & meta;
    press.altGraph = modifiers & altGraph;
    return page->calculator.box().press(press);
}

EMSCRIPTEN_KEEPALIVE void tessilor_delete_forward(PageCalculator *page)
{
    page->calculator.box().deleteForward();
}

EMSCRIPTEN_KEEPALIVE void tessilor_delete_selection(PageCalculator *page)
{
    page->calculator.box().deleteSelection();
}

EMSCRIPTEN_KEEPALIVE void tessilor_undo(PageCalculator *page)
{
    page->calculator.box().undo();
}

EMSCRIPTEN_KEEPALIVE void tessilor_redo(PageCalculator *page)
{
    page->calculator.box().redo();
}

EMSCRIPTEN_KEEPALIVE void tessilor_select(PageCalculator *page, int anchor, int cursor)
{
    page->calculator.box().select(anchor, cursor);
}

EMSCRIPTEN_KEEPALIVE void tessilor_enter(PageCalculator *page)
{
    page->calculator.box().enter();
}

EMSCRIPTEN_KEEPALIVE void tessilor_close_error(PageCalculator *page)
{
    page->calculator.closeError();
}

EMSCRIPTEN_KEEPALIVE const PageState *tessilor_state(PageCalculator *page)
{
    const Calculator &calculator = page->calculator;
    const EditState &edit = calculator.box().state();
    const std::array<std::string, 3> &results = calculator.results();
    page->announcement = RatingHandlers::resultsSentence(results);
    PageState &state = page->state;
    state = {edit.text.c_str(),
             int(edit.text.size()),
             edit.cursor,
             edit.anchor,
             {},
             {},
             calculator.error().c_str(),
             int(calculator.error().size()),
             page->announcement.c_str(),
             int(page->announcement.size())};
    for (std::size_t row = 0; row < results.size(); ++row) {
        state.results[row] = results[row].c_str();
        state.resultLengths[row] = int(results[row].size());
    }
    return &state;
}

} // extern "C"
