#ifndef TESTS_BOXMODEL_H
#define TESTS_BOXMODEL_H

// A small model of what the rating box and the results must do, written independently of the
// box, and the random stream of user actions that the soak tests check against it: through
// the real window, and through the box's machine without a toolkit.

#include "expectedresults.h"
#include "ratinggrammar.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BoxModel {

// One step of the key-script language of keyscript.h, so that a failing stream shortens to a
// script that can be pasted as a row of the window's key table.
using Step = std::string;

Step randomStep(std::mt19937 &random)
{
    static const std::vector<Step> typed
        = {"0", "1", "2",         "3",         "4",     "5",   "6", "7", "8", "9",
           "-", "-", "Backspace", "Backspace", "Enter", "Esc", "x", " ", "."};
    static const std::vector<Step> moves
        = {"Delete",     "Left",        "Right",      "Home",     "End",
           "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End"};
    static const std::string pasteAlphabet = "0123456789-e. +a";
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    if (choice < 55)
        return typed[random() % typed.size()];
    if (choice < 58)
        return std::string("Ctrl+") + "VZAXCH"[random() % 6];
    if (choice < 90)
        return moves[random() % moves.size()];
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < length; ++i)
        text += pasteAlphabet[random() % pasteAlphabet.size()];
    return "Paste:" + text;
}

// What the user must see: the box's text, caret and selection, the three results and the
// error boxes, followed through the rules of the box, the key handler and the change handler.
class Model
{
public:
    std::string text;
    int cursor = 0;
    int anchor = 0;
    std::string captions = "0 0 0"; // teams of two, three, five
    std::vector<std::string> errors;

    void apply(const Step &step)
    {
        if (step.starts_with("Paste:"))
            paste(step.substr(6));
        else if (step == "Backspace" || step == "Ctrl+H")
            type('\b');
        else if (step.starts_with("Ctrl+") || step == "Enter" || step == "Esc")
            type('\0');
        else if (step == "Delete")
            deleteForward();
        else if (step.ends_with("Left") || step.ends_with("Right") || step.ends_with("Home")
                 || step.ends_with("End"))
            move(step);
        else
            type(step.front());
    }

private:
    static constexpr int maxLength = 4;

    // A paste keeps the first characters that fit beside the rest of the text.
    void paste(const std::string &inserted)
    {
        if (inserted.empty() && !hasSelection())
            return;
        const int room = std::max(maxLength - (int(text.size()) - selectionLength()), 0);
        replaceSelection(inserted.substr(0, std::size_t(room)));
    }

    void deleteForward()
    {
        if (hasSelection())
            replaceSelection({});
        else if (cursor < int(text.size()))
            edit(text.substr(0, cursor) + text.substr(cursor + 1), cursor);
    }

    void move(const Step &step)
    {
        const bool extend = step.starts_with("Shift+");
        const std::string key = extend ? step.substr(6) : step;
        if (key == "Left" || key == "Right")
            cursor = std::clamp(cursor + (key == "Left" ? -1 : 1), 0, int(text.size()));
        else
            cursor = key == "Home" ? 0 : int(text.size());
        if (!extend)
            anchor = cursor;
    }

    bool hasSelection() const { return anchor != cursor; }
    int selectionStart() const { return std::min(anchor, cursor); }
    int selectionLength() const { return std::abs(anchor - cursor); }

    void replaceSelection(const std::string &inserted)
    {
        const int start = selectionStart();
        edit(text.substr(0, start) + inserted + text.substr(start + selectionLength()),
             start + int(inserted.size()));
    }

    // An edit by the editor: the caret goes where the edit ends and the change handler runs
    // when the text really changed.
    void edit(const std::string &newText, int newCursor)
    {
        const bool changed = newText != text;
        text = newText;
        cursor = anchor = newCursor;
        if (changed)
            change();
    }

    // The rating, or nothing after recording the conversion error.
    std::optional<double> rating()
    {
        if (text.empty())
            return 0.0;
        const std::optional<double> value = ReferenceTextToFloat(text, '.');
        if (!value)
            errors.push_back("'\u2068" + text + "\u2069' is not a valid floating point value.");
        return value;
    }

    // Returns false when the change handling failed.
    bool change()
    {
        const std::optional<double> value = rating();
        if (!value)
            return false;
        const std::optional<std::string> results = expectedResults(*value);
        if (!results) {
            errors.push_back("Invalid floating point operation.");
            return false;
        }
        captions = *results;
        return true;
    }

    void type(char key)
    {
        if (key == '-') {
            const int noted = hasSelection() ? selectionStart() : cursor;
            std::string toggled;
            int position = noted;
            if (!text.empty() && text[0] == '-') {
                toggled = text.substr(1);
                position = std::max(0, noted - 1);
            } else if (text.find('-') == std::string::npos) {
                toggled = "-" + text;
                position = noted + 1;
            }
            if (!toggled.empty() || text == "-") {
                text = toggled;
                cursor = anchor = int(text.size());
                if (!change())
                    return;
                cursor = anchor = position;
            }
            key = '\0';
        } else if (!(key == '\b' || (key >= '0' && key <= '9'))) {
            key = '\0';
        }
        const std::optional<double> value = rating();
        if (!value)
            return;
        if (*value < 1 && key == '0')
            key = '\0';
        if (key == '\b') {
            if (hasSelection())
                replaceSelection({});
            else if (cursor > 0)
                edit(text.substr(0, cursor - 1) + text.substr(cursor), cursor - 1);
        } else if (key != '\0') {
            if (int(text.size()) - selectionLength() + 1 <= maxLength)
                replaceSelection(std::string(1, key));
        }
    }
};

} // namespace BoxModel

#endif // TESTS_BOXMODEL_H
