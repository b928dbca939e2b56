// The rating box's machine, the window's handlers and the error box without a toolkit, as both
// front ends run them: natively, and under node in the web page's build, where the browser
// reads the numbers.

#include "boxmodel.h"
#include "corewindow.h"
#include "handlers/errorbox.h"
#include "handlers/ratinghandlers.h"
#include "keyscripttable.h"
#include "numedit/conversionerror.h"
#include "numedit/keymap.h"
#include "numedit/numeditbox.h"
#include "numedit/textconversion.h"
#include "numedit/visibletext.h"
#include "platform.h"
#include "tessilor_key_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A double's bits, which tell -0 from 0 (the browser's C++ library has no std::bit_cast).
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    // Copying the bytes is well defined, where reading the double through an integer pointer would
    // not be.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The table's errors are written without these marks, so they are taken out of the real messages
// before the two are compared.
std::string withoutQuoteMarks(std::string message)
{
    for (const std::u16string_view mark : {quoteStart, quoteEnd}) {
        // The marks are UTF-16 and the message is UTF-8, so each mark is encoded before the
        // search. Each pass of the loop shortens the message, which ends it.
        const std::string encoded = toUtf8(mark);
        for (std::size_t at; (at = message.find(encoded)) != std::string::npos;)
            message.erase(at, encoded.size());
    }
    return message;
}

TEST(KeyScripts, PlayAsEveryFrontEndPlaysThem)
{
    const std::vector<KeyScriptRow> rows = KeyScriptTable::read(keyScriptsJson);
    // The reader returns no rows for a table that lacks them, and the loop below would then pass
    // without testing anything.
    ASSERT_FALSE(rows.empty());
    for (const KeyScriptRow &row : rows) {
        // A new window for each row, so that no text, history or error carries over from the row
        // before.
        CoreWindow window;
        for (const std::string &step : row.script)
            window.play(step);
        // Only the end of the script is checked: the last text and results, and all the errors in
        // the order they came.
        EXPECT_EQ(toUtf8(window.text()), row.text) << "row: " << row.name;
        EXPECT_EQ(window.results(), row.results) << "row: " << row.name;
        std::vector<std::string> read;
        for (const std::string &error : window.errors)
            read.push_back(withoutQuoteMarks(error));
        EXPECT_EQ(read, row.errors) << "row: " << row.name;
    }
}

// The soak test's stream of random keys, caret moves, selections and pastes, played into the
// machine itself and checked after every step against the model.
TEST(Soak, RandomUseAgreesWithTheModel)
{
    // A fixed seed makes a failure repeatable, and the step number in the message then leads to
    // the same state again.
    std::mt19937 random(20261222u);
    // One window and one model serve the whole run, so the undo history and the results carry over
    // from step to step.
    CoreWindow window;
    BoxModel::Model model;
    for (int step = 0; step < 100'000; ++step) {
        const BoxModel::Step played = BoxModel::randomStep(random);
        window.play(played);
        model.apply(played);
        const EditState &state = window.state();
        const bool agrees = toUtf8(state.text) == model.text && state.cursor == model.cursor
            && state.anchor == model.anchor && window.results() == model.captions
            && window.errors == model.errors;
        // The first disagreement ends the test, since later steps would start from two different
        // states. The message leaves out results and errors: where text, caret and anchor agree in
        // it, one of those two differs.
        ASSERT_TRUE(agrees) << "step " << step << " (" << played << "): text \""
                            << toUtf8(state.text) << "\" caret " << state.cursor << " anchor "
                            << state.anchor << ", model \"" << model.text << "\" caret "
                            << model.cursor << " anchor " << model.anchor;
        // Both lists are emptied so that the next step compares only the errors it raised itself.
        window.errors.clear();
        model.errors.clear();
    }
}

// What the box tells its owner, in order: "show START+REMOVED INSERTED", "change", the keys
// the key-press event saw ("·" for one the rules refused) and the failures.
class RecordingOwner : public NumEditBox::Owner
{
public:
    std::vector<std::string> events;
    std::string keysSeen;
    int changes = 0;
    int failures = 0;
    // Whether the change event fails, as the window's does, for a text that is no number.
    bool failsOnNoNumber = false;
    // Needed only with failsOnNoNumber, and set after the box is built, because the box takes its
    // owner in its constructor.
    const NumEditBox *box = nullptr;

    // A refused key arrives here as NUL. So does the minus, as the rows below show: it toggles the
    // sign and is not inserted as a character.
    void boxKeyPress(char &key) override { keysSeen += key == '\0' ? "·" : std::string(1, key); }
    void boxChanged() override
    {
        // Counted and recorded before the throw, so a change whose handler fails still shows up in
        // both.
        ++changes;
        events.push_back("change");
        if (failsOnNoNumber && !box->value())
            throw std::runtime_error("no number");
    }
    void showBoxChange(const TextChange &change) override
    {
        // For example "show 1+0 5" is a 5 put in at position 1 with nothing removed, and "show 0+2
        // -7+ whole" is a two-character text replaced as a whole.
        events.push_back("show " + std::to_string(change.start) + "+"
                         + std::to_string(change.removed) + " " + toUtf8(change.inserted)
                         + (change.wholeText ? " whole" : ""));
    }
    // Only the number of failures is kept. Which exception it was is not looked at.
    void boxFailed(std::exception_ptr) override { ++failures; }
};

// The edits of the machine itself, from a text the program set, with the characters the
// owner's key-press event saw ("·" for a key the rules refused) and the change events.
enum class Operation { Type, Select, Replace, DeleteForward, DeleteSelection, Undo, Redo };
// Type uses only the text, Select only the two positions, and Replace all three, with the
// positions as the range to replace. The defaults let an operation such as Undo stand alone in its
// braces.
struct Edit
{
    Operation operation;
    std::u16string text = {};
    int first = 0;
    int second = 0;
};

TEST(NumEditBox, EditsByTheRules)
{
    using enum Operation;
    // The text, caret and anchor are those after the last edit; the keys and the change count
    // cover all the edits of the row, undo and redo included.
    struct Row
    {
        const char *name;
        std::u16string initial;
        std::vector<Edit> edits;
        std::u16string text;
        int cursor;
        int anchor;
        std::string keysSeen;
        int changes;
    };
    // The limit of four counts UTF-16 units: after 123 a surrogate pair would make five, so the
    // paste drops it whole. A digit refused for length still reaches the key-press event as
    // itself, unlike a letter, which arrives as NUL. In the row that types 1a2, the two digits and
    // the undo make three changes. The row that starts from 12345 counts one change, the
    // backspace: the first 9, the pasted 9 and the 9 typed at 1234 all find the box full.
    const Row rows[] = {
        {"a digit goes in at the caret",
         u"15",
         {{Select, {}, 1, 1}, {Type, u"0"}},
         u"105",
         2,
         2,
         "0",
         1},
        {"a fifth digit is refused", u"1234", {{Type, u"5"}}, u"1234", 4, 4, "5", 0},
        {"letters are refused but seen as NUL", u"", {{Type, u"a "}}, u"", 0, 0, "··", 0},
        {"a typed text is one step, however many characters",
         u"",
         {{Type, u"1a2"}, {Undo}},
         u"",
         0,
         0,
         "1·2",
         3},
        {"backspace takes a whole surrogate pair",
         u"1\U0001F600",
         {{Type, u"\b"}},
         u"1",
         1,
         1,
         "\b",
         1},
        {"delete takes a whole surrogate pair",
         u"1\U0001F600",
         {{Select, {}, 1, 1}, {DeleteForward}},
         u"1",
         1,
         1,
         "",
         1},
        {"delete at the end changes nothing", u"12", {{DeleteForward}}, u"12", 2, 2, "", 0},
        {"delete takes the selection",
         u"123",
         {{Select, {}, 0, 2}, {DeleteForward}},
         u"3",
         0,
         0,
         "",
         1},
        {"the minus keeps the caret beside the same digit",
         u"12",
         {{Select, {}, 1, 1}, {Type, u"-"}},
         u"-12",
         2,
         2,
         "·",
         1},
        {"the sign toggle goes beyond the limit", u"9999", {{Type, u"-"}}, u"-9999", 5, 5, "·", 1},
        {"a misplaced minus stays put", u"1-2", {{Type, u"-"}}, u"1-2", 3, 3, "·", 0},
        {"a paste keeps its first line and what fits",
         u"1",
         {{Replace, u"234\n5", 1, 1}},
         u"1234",
         4,
         4,
         "",
         1},
        {"a paste never splits a pair",
         u"",
         {{Replace, u"123\U0001F600", 0, 0}},
         u"123",
         3,
         3,
         "",
         1},
        {"a paste of the same text is no change",
         u"12",
         {{Replace, u"12", 0, 2}},
         u"12",
         2,
         2,
         "",
         0},
        {"a write takes any ints", u"12", {{Replace, u"9", -5, 99}}, u"9", 1, 1, "", 1},
        {"a program's long text is kept, and the limit holds after it",
         u"12345",
         {{Type, u"9"}, {Replace, u"9", 5, 5}, {Type, u"\b"}, {Type, u"9"}},
         u"1234",
         4,
         4,
         "9\b9",
         1},
        {"undo and redo step through whole edits",
         u"",
         {{Type, u"1"}, {Type, u"2"}, {Undo}, {Undo}, {Redo}},
         u"1",
         1,
         1,
         "12",
         5},
        {"a new edit drops what could be redone",
         u"",
         {{Type, u"1"}, {Undo}, {Type, u"2"}, {Redo}},
         u"2",
         1,
         1,
         "12",
         3},
        {"the selection may point either way",
         u"123",
         {{Select, {}, 3, 1}, {DeleteSelection}},
         u"1",
         1,
         1,
         "",
         1},
    };
    for (const Row &row : rows) {
        RecordingOwner owner;
        NumEditBox box(owner, NumEditSettings {4});
        // The program's text may exceed the limit and leaves the caret at its end, which rows
        // without a Select rely on.
        box.setText(row.initial);
        // Setting the text can fire the change event too, so the count starts again here and
        // covers the row's edits only.
        owner.changes = 0;
        for (const Edit &edit : row.edits) {
            switch (edit.operation) {
            case Type:
                box.type(edit.text);
                break;
            case Select:
                box.select(edit.first, edit.second);
                break;
            case Replace:
                // The range is clamped to the text: -5 to 99 on "12" replaces both characters.
                box.replace(edit.first, edit.second, edit.text);
                break;
            case DeleteForward:
                box.deleteForward();
                break;
            case DeleteSelection:
                box.deleteSelection();
                break;
            case Undo:
                box.undo();
                break;
            case Redo:
                box.redo();
                break;
            }
        }
        // Compared as UTF-8 so that a failure prints readable text.
        EXPECT_EQ(toUtf8(box.text()), toUtf8(row.text)) << "row: " << row.name;
        EXPECT_EQ(box.state().cursor, row.cursor) << "row: " << row.name;
        EXPECT_EQ(box.state().anchor, row.anchor) << "row: " << row.name;
        EXPECT_EQ(owner.keysSeen, row.keysSeen) << "row: " << row.name;
        EXPECT_EQ(owner.changes, row.changes) << "row: " << row.name;
    }
}

// A change is shown before its event fires, so that the handlers read what the user sees; a
// sign toggle whose change fails leaves the caret where setting the text put it.
TEST(NumEditBox, ShowsEachChangeBeforeItsEventAndStopsAtAFailure)
{
    RecordingOwner owner;
    owner.failsOnNoNumber = true;
    NumEditBox box(owner, NumEditSettings {4});
    owner.box = &box;
    // This text is no number, so its change event is the first of the two failures. The select
    // below then puts the caret between the 7 and the plus.
    box.setText(u"7+");
    box.select(1, 1);
    // The minus makes the text -7+ and its change fails, so type returns false and the 1 after it
    // is never typed.
    EXPECT_FALSE(box.type(u"-1"));
    EXPECT_EQ(owner.failures, 2);
    EXPECT_EQ(box.text(), u"-7+");
    // The caret stays at the end of the text. Had the change succeeded, it would have gone back
    // beside the 7, at 2.
    EXPECT_EQ(box.state().cursor, 3);
    const std::vector<std::string> expected {"show 0+0 7+ whole", "change", "show 0+2 -7+ whole",
                                             "change"};
    EXPECT_EQ(owner.events, expected);

    owner.events.clear();
    box.setText(u"12");
    box.select(1, 1);
    box.type(u"5");
    // Events 0 and 1 come from setting the text, and the selection adds none. A typed digit is
    // shown as a small insertion, not as a whole new text.
    EXPECT_EQ(owner.events[2], "show 1+0 5");
}

TEST(NumEditBox, HistoryKeepsAFixedNumberOfSteps)
{
    RecordingOwner owner;
    NumEditBox box(owner, NumEditSettings {4});
    // A 7 and a backspace take turns, so every call changes the text and records a step, and the
    // limit is never reached. The ten extra steps push the oldest ten out.
    for (std::size_t step = 0; step < EditHistory::defaultCapacity + 10; ++step)
        box.type(step % 2 ? u"\b" : u"7");
    std::size_t undone = 0;
    for (; box.canUndo(); ++undone)
        box.undo();
    EXPECT_EQ(undone, EditHistory::defaultCapacity);
}

// The oldest steps go first; a new step after an undo drops what could be redone.
TEST(EditHistory, KeepsAFixedNumberOfSteps)
{
    EditHistory history(3);
    // Records 0 to 1, 1 to 2 and so on up to 4 to 5. With room for three, the steps from 2, 3 and
    // 4 remain, so the undos return 4, 3 and 2, and the next one returns nothing.
    for (char16_t step = u'1'; step <= u'5'; ++step)
        history.record({std::u16string(1, char16_t(step - 1))}, {std::u16string(1, step)});
    EXPECT_EQ(history.undoCount(), 3U);
    EXPECT_EQ(history.undo()->text, u"4");
    EXPECT_EQ(history.undo()->text, u"3");
    EXPECT_EQ(history.undo()->text, u"2");
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(history.redo()->text, u"3");
    // The redo above left 4 and 5 still to be redone. This step starts from 3 as well and replaces
    // them.
    history.record({u"3"}, {u"9"});
    EXPECT_FALSE(history.canRedo());
}

TEST(KeyMap, DecidesWhatAKeyIsToTheBox)
{
    using Key = KeyPress::Key;
    using Kind = KeyMeaning::Kind;
    struct Row
    {
        const char *name;
        KeyPress press;
        Kind kind;
        // Zero wherever the kind is not Typed.
        char16_t typed;
    };
    const auto character = [](char16_t written) {
        KeyPress press;
        press.key = Key::Character;
        press.character = written;
        return press;
    };
    // The press is taken by value, so each row changes a copy of its own.
    const auto with = [](KeyPress press, auto modifier) {
        modifier(press);
        return press;
    };
    // Sets the modifier alone. A row for Ctrl with a letter must set the letter as well, since
    // that is what the control character is made from.
    const auto control = [](KeyPress &press) {
        press.control = true;
    };
    // A control character is the letter's code less 0x40: V is 0x56, which gives 0x16. The Alt and
    // Meta rows set a letter too, so the modifier alone decides that nothing is typed. AltGr
    // overrules the Ctrl and Alt reported with it. Kind None leaves the key to whatever else
    // handles it.
    const Row rows[] = {
        {"a digit is typed", character(u'5'), Kind::Typed, u'5'},
        {"a letter is typed, for the rules to refuse", character(u'a'), Kind::Typed, u'a'},
        {"backspace", {Key::Backspace}, Kind::Typed, 8},
        {"enter", {Key::Enter}, Kind::Typed, 13},
        {"esc", {Key::Escape}, Kind::Typed, 27},
        {"ctrl+v is its control character",
         with(character(u'v'),
              [](KeyPress &press) {
                  press.control = true;
                  press.letter = u'V';
              }),
         Kind::Typed, 0x16},
        {"ctrl+backspace is DEL", with({Key::Backspace}, control), Kind::Typed, 127},
        {"ctrl with a digit types nothing", with(character(u'5'), control), Kind::None, 0},
        {"alt with a letter types nothing",
         with(character(u'a'),
              [](KeyPress &press) {
                  press.alt = true;
                  press.letter = u'A';
              }),
         Kind::None, 0},
        {"meta with a letter types nothing",
         with(character(u'a'),
              [](KeyPress &press) {
                  press.meta = true;
                  press.letter = u'A';
              }),
         Kind::None, 0},
        {"altgr writes its character though reported as ctrl and alt",
         with(character(u'@'),
              [](KeyPress &press) { press.control = press.alt = press.altGraph = true; }),
         Kind::Typed, u'@'},
        {"a dead key types nothing", {Key::Dead}, Kind::None, 0},
        {"delete is an edit of its own", {Key::Delete}, Kind::DeleteForward, 0},
        {"shift+delete is the platform's cut",
         with({Key::Delete}, [](KeyPress &press) { press.shift = true; }), Kind::None, 0},
        {"ctrl+delete is not the box's", with({Key::Delete}, control), Kind::None, 0},
        {"an arrow is not the box's", {Key::Other}, Kind::None, 0},
    };
    for (const Row &row : rows) {
        const KeyMeaning meaning = KeyMap::meaningOf(row.press);
        EXPECT_EQ(meaning.kind, row.kind) << "row: " << row.name;
        // Compared as ints so that a failure prints codes, which control characters need to be
        // readable.
        EXPECT_EQ(int(meaning.typed), int(row.typed)) << "row: " << row.name;
    }
}

// The table covers both ways of reading the number: the C++ library's natively, the browser's
// under node.
TEST(TextToFloat, ReadsTheBoxsGrammar)
{
    struct Row
    {
        const char16_t *text;
        // Empty where the text must be refused, be it for its grammar or for a value too large for
        // a double.
        std::optional<double> value;
    };
    // 9007199254740993 lies halfway between two doubles and goes to the even one, ...992; ...995
    // goes up to ...996 by the same rule. 2e-324 is less than half the smallest double above zero
    // and gives 0, while 5e-324 gives that smallest double. Too small is thus a number, but too
    // large is none. Zero digits give zero whatever the exponent. Tabs, line breaks and digits of
    // other scripts are refused; only spaces may surround the number.
    const Row rows[] = {
        {u"1500", 1500.0},
        {u"  7 ", 7.0},
        {u"+5", 5.0},
        {u"-5", -5.0},
        {u"1e3", 1000.0},
        {u"25E-1", 2.5},
        {u".5", 0.5},
        {u"5.", 5.0},
        {u".", 0.0},
        {u"-.", -0.0},
        {u"0.000001e-320", 0.0},
        {u"0.1", 0.1},
        {u"9007199254740993", 9007199254740992.0},
        {u"9007199254740995", 9007199254740996.0},
        {u"1.7976931348623157e308", 1.7976931348623157e308},
        {u"2.2250738585072011e-308", 2.2250738585072011e-308},
        {u"5e-324", 5e-324},
        {u"2e-324", 0.0},
        {u"1e-400", 0.0},
        {u"0e999999999999", 0.0},
        {u"1e999", std::nullopt},
        {u"1.7976931348623159e308", std::nullopt},
        {u"-9e9999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"abc", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e+", std::nullopt},
        {u"e3", std::nullopt},
        {u"1 2", std::nullopt},
        {u"\t5", std::nullopt},
        {u"5\n", std::nullopt},
        {u"-+5", std::nullopt},
        {u"1.5.3", std::nullopt},
        {u"1-2", std::nullopt},
        {u"\uff15", std::nullopt},
        {u"1,5", std::nullopt},
        {u"0x10", std::nullopt},
        {u"inf", std::nullopt},
        {u"nan", std::nullopt},
        {u"\u0663", std::nullopt},
    };
    for (const Row &row : rows) {
        const std::optional<double> value = TextToFloat(row.text, u'.');
        // This must stop the test, as the value is read below on the strength of it.
        ASSERT_EQ(value.has_value(), row.value.has_value()) << "text: " << toUtf8(row.text);
        if (value) {
            // Bits, not ==, since -0 equals 0: "-." must keep its sign.
            EXPECT_EQ(bitsOf(*value), bitsOf(*row.value)) << "text: " << toUtf8(row.text);
        }
    }
    EXPECT_EQ(TextToFloat(u"-1e-400", u'.').value(), 0.0);
    // The comparison above holds for either zero, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(TextToFloat(u"-1e-400", u'.').value()));
    EXPECT_EQ(TextToFloat(u"2,5", u',').value(), 2.5);
}

// Random numbers in the box's grammar read as the C library's strtod reads them.
TEST(TextToFloat, AgreesWithStrtod)
{
    std::mt19937 random(20270102);
    const std::string alphabet = "0123456789";
    int mismatches = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = random() % 2 ? "-" : "";
        // Runs once more than the number drawn, for 1 to 25 digits, so there is a digit before the
        // point each time.
        for (int digit = int(random() % 25); digit >= 0; --digit)
            text += alphabet[random() % alphabet.size()];
        if (random() % 2) {
            text += '.';
            // May add no digit at all, which tests a text that ends in its point, such as "5.".
            for (int digit = int(random() % 20); digit > 0; --digit)
                text += alphabet[random() % alphabet.size()];
        }
        // Exponents run from -350 to 349, past both ends of a double's range, so underflow and
        // overflow both come up.
        if (random() % 2)
            text += "e" + std::to_string(int(random() % 700) - 350);
        const double expected = strtodInCLocale(text.c_str());
        const std::optional<double> value = TextToFloat(utf16(text), u'.');
        // Where strtod overflows to infinity, the box must report no number.
        const bool agrees
            = std::isinf(expected) ? !value : (value && bitsOf(*value) == bitsOf(expected));
        // All mismatches are counted, but only the first five are printed, as a broken reader
        // could fail in thousands of rounds.
        if (!agrees && ++mismatches <= 5)
            ADD_FAILURE() << "text: " << text;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(VisibleText, WritesOutWhatWouldActOrHide)
{
    struct Row
    {
        const char16_t *text;
        const char16_t *shown;
    };
    // Letters of any script, plain spaces and emoji stay as they are. Controls, direction marks,
    // zero-width characters, unusual spaces and line separators become their code in angle
    // brackets, with at least four hex digits.
    const Row rows[] = {
        {u"12ab -", u"12ab -"},
        {u"рейт", u"рейт"},
        {u"\t5\n", u"<U+0009>5<U+000A>"},
        {u"\u202e12", u"<U+202E>12"},
        {u"\u20691", u"<U+2069>1"},
        {u"\u200b1\u00ad", u"<U+200B>1<U+00AD>"},
        {u"\ufeff\u00a0\u3000", u"<U+FEFF><U+00A0><U+3000>"},
        {u"\u2028\u2029\U000E0001", u"<U+2028><U+2029><U+E0001>"},
        {u"\U0001F600", u"\U0001F600"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(toUtf8(visibleText(row.text)), toUtf8(row.shown)) << "text: " << toUtf8(row.text);
    // The length is given because a string built from the pointer alone would end at the NUL.
    const std::u16string withNul(u"1\u00002", 3);
    EXPECT_EQ(visibleText(withNul), u"1<U+0000>2");
    // Half a surrogate pair is no character, so it is written out by its number, and the character
    // after it is kept.
    const std::u16string halfAPair(1, char16_t(0xd800));
    EXPECT_EQ(visibleText(halfAPair + u"1"), u"<U+D800>1");
    // The second argument says which characters can be drawn. One that it rejects is written out,
    // though it would otherwise be shown.
    EXPECT_EQ(visibleText(u"1\U00020000", [](char32_t character) { return character < 0x10000; }),
              u"1<U+20000>");
}

TEST(ConversionError, QuotesTheWholeTextIsolated)
{
    // The percent sign must come through unchanged, which shows that the text is not used as a
    // format. The mark after it is written out, while the isolating marks around the text are real
    // characters.
    const EConvertError error = notAFloatingPointValue(u"%s\u200f");
    EXPECT_EQ(error.message(), "'\u2068%s<U+200F>\u2069' is not a valid floating point value");
}

TEST(ErrorBox, ShowsOneFailureAtATimeAndNoAbort)
{
    ErrorBox box;
    // An abort shows nothing and does not open the box, so the next failure can still be shown.
    EXPECT_EQ(box.open(std::make_exception_ptr(EAbort())), std::nullopt);
    EXPECT_EQ(box.open(std::make_exception_ptr(EInvalidOp())), "Invalid floating point operation.");
    // Dropped, not kept for later: the box is still open with the failure before it, and after the
    // close this one does not come back.
    EXPECT_EQ(box.open(std::make_exception_ptr(EConvertError("second"))), std::nullopt);
    box.close();
    // Something thrown that is no std::exception has no message, but it still opens the box with
    // an empty text, so it needs its own close.
    EXPECT_EQ(box.open(std::make_exception_ptr(42)), "");
    box.close();
    EXPECT_EQ(box.open(std::make_exception_ptr(std::runtime_error("ends in a stop."))),
              "ends in a stop.");

    struct Row
    {
        const char *message;
        const char *shown;
    };
    // A stop is added after a letter or a digit, also outside ASCII, and after the closing isolate
    // in the last row. A message that ends in a quote or a stop, or is empty, stays as it is.
    const Row rows[] = {{"a letter", "a letter."},
                        {"1", "1."},
                        {"'-'", "'-'"},
                        {"already.", "already."},
                        {"", ""},
                        {"рейт", "рейт."},
                        {"quoted \xe2\x81\xa9", "quoted \xe2\x81\xa9."}};
    for (const Row &row : rows)
        EXPECT_EQ(ErrorBox::text(row.message), row.shown) << "message: " << row.message;
}

// Stands in for the window: the test sets the rating to be read, and the results are collected in
// the order they are shown.
class RecordingWindow : public RatingHandlers::Window
{
public:
    std::optional<double> rating;
    std::vector<std::string> shown;

    double readRating() override
    {
        // No rating plays a box whose text cannot be read.
        if (!rating)
            throw EConvertError("no number");
        return *rating;
    }
    void showResult(RatingHandlers::Team team, const std::string &text) override
    {
        // The team's value is the index of its name, so the enum and the list of names must keep
        // the same order.
        shown.push_back(std::string(RatingHandlers::teamNames[std::size_t(team)]) + "=" + text);
    }
};

TEST(RatingHandlers, RefuseAZeroBelowOneAndShowFiveThreeTwo)
{
    struct Row
    {
        double rating;
        char key;
        char passed;
    };
    // Only the zero key depends on the rating: it is refused at 0.5 and passes at 1. Other keys
    // pass at any rating, and a NUL stays NUL.
    const Row rows[] = {{0, '0', '\0'}, {0.5, '0', '\0'}, {-5, '0', '\0'}, {1, '0', '0'},
                        {15, '0', '0'}, {0, '5', '5'},    {0, '\b', '\b'}, {-5, '\0', '\0'}};
    RecordingWindow window;
    const RatingHandlers handlers(window);
    for (const Row &row : rows) {
        window.rating = row.rating;
        char key = row.key;
        // The key is changed in place, and NUL means refused.
        handlers.keyPress(key);
        EXPECT_EQ(key, row.passed) << "rating " << row.rating << " key " << int(row.key);
    }

    window.rating = 2;
    handlers.change();
    EXPECT_EQ(window.shown, (std::vector<std::string> {"5 v 5=14", "3 v 3=13", "2 v 2=11"}));

    window.shown.clear();
    window.rating = std::nullopt;
    char key = '5';
    // Even a 5, which no readable rating here refuses, fails when the rating cannot be read.
    EXPECT_THROW(handlers.keyPress(key), EConvertError);
    EXPECT_THROW(handlers.change(), EConvertError);
    window.rating = -1e300;
    // This rating is too large to compute with. The check below covers all three failures: none of
    // them may show part of the results.
    EXPECT_THROW(handlers.change(), EInvalidOp);
    EXPECT_TRUE(window.shown.empty());

    const RatingHandlers withComma(window, ",");
    // Large enough for the result to be written with an exponent, which is where the separator
    // appears.
    window.rating = -1e17;
    withComma.change();
    EXPECT_EQ(window.shown.front(), "5 v 5=-2,2E16");

    // The sentence takes its results from the smallest team up, the reverse of the order in which
    // change shows them.
    EXPECT_EQ(RatingHandlers::resultsSentence({"11", "13", "14"}),
              "2 v 2: 11, 3 v 3: 13, 5 v 5: 14");
}

} // namespace
