// The rating box's machine itself, without a toolkit, driven by a byte string read as keys,
// caret moves, selections and pastes, and checked after every step against the model of
// what the box and the results must do, which is written independently of the machine.

#include "boxmodel.h"
#include "corewindow.h"
#include "numedit/visibletext.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const std::vector<BoxModel::Step> steps
    = {"0",     "1",      "2",      "3",          "4",           "5",          "6",         "7",
       "8",     "9",      "-",      "x",          " ",           ".",          "Backspace", "Enter",
       "Esc",   "Ctrl+V", "Ctrl+Z", "Ctrl+A",     "Ctrl+X",      "Ctrl+H",     "Delete",    "Left",
       "Right", "Home",   "End",    "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End"};
const std::string pasteAlphabet = "0123456789-e. +a";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CoreWindow window;
    BoxModel::Model model;
    for (std::size_t at = 0; at < size;) {
        const std::uint8_t choice = data[at++];
        BoxModel::Step step;
        if (choice < 0xe0) {
            step = steps[choice % steps.size()];
        } else {
            // A paste of up to seven characters, from the bytes that follow.
            step = "Paste:";
            for (int length = choice & 7; length > 0 && at < size; --length)
                step += pasteAlphabet[data[at++] % pasteAlphabet.size()];
        }
        window.play(step);
        model.apply(step);
        const EditState &state = window.state();
        if (toUtf8(state.text) != model.text || state.cursor != model.cursor
            || state.anchor != model.anchor || window.results() != model.captions
            || window.errors != model.errors) {
            std::fprintf(stderr,
                         "after %s: text \"%s\" caret %d anchor %d results %s, model "
                         "\"%s\" caret %d anchor %d results %s\n",
                         step.c_str(), toUtf8(state.text).c_str(), state.cursor, state.anchor,
                         window.results().c_str(), model.text.c_str(), model.cursor, model.anchor,
                         model.captions.c_str());
            std::abort();
        }
        window.errors.clear();
        model.errors.clear();
    }
    return 0;
}
