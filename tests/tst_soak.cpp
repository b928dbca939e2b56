// A long random stream of user actions through the real window, checked after every action
// against a small model of what the rating box and the results must do.

#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "points/exceptions.h"
#include "points/points.h"
#include "ratinggrammar.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

enum class Action {
    Type, // a typed character: key holds it ('\b' Backspace, '\r' Enter, '\x1b' Esc)
    CtrlLetter, // key holds the letter
    Delete,
    Left,
    Right,
    Home,
    End,
    ShiftLeft,
    ShiftRight,
    ShiftHome,
    ShiftEnd,
    Paste, // text holds the clipboard
};

struct Event
{
    Action action;
    char key = 0;
    std::string text;
};

std::string describe(const Event &event)
{
    static const char *const names[]
        = {"type", "ctrl",       "Delete",      "Left",       "Right",     "Home",
           "End",  "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End", "paste"};
    std::string text = names[int(event.action)];
    if (event.action == Action::Type || event.action == Action::CtrlLetter)
        text += event.key == '\b' ? " Backspace"
            : event.key == '\r'   ? " Enter"
            : event.key == 27     ? " Esc"
                                  : std::string(" '") + event.key + "'";
    if (event.action == Action::Paste)
        text += " \"" + event.text + "\"";
    return text;
}

Event randomEvent(std::mt19937 &random)
{
    static const std::string typed = "0123456789--\b\b\r\x1bx .";
    static const std::string pasteAlphabet = "0123456789-e. +a";
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    if (choice < 55)
        return {Action::Type, typed[random() % typed.size()], {}};
    if (choice < 58)
        return {Action::CtrlLetter, "VZAXCH" [random() % 6], {
                }};
    if (choice < 90)
        return {Action(int(Action::Delete) + random() % 8), 0, {}};
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < length; ++i)
        text += pasteAlphabet[random() % pasteAlphabet.size()];
    return {Action::Paste, 0, text};
}

// What the user must see: the box's text, caret and selection, the three results and the
// error boxes, followed through the rules of the box, the key handler and the change handler.
class Model
{
public:
    std::string text;
    int cursor = 0;
    int anchor = 0;
    std::string captions[3] = {"0", "0", "0"}; // teams of two, three, five
    std::vector<std::string> errors;

    void apply(const Event &event)
    {
        switch (event.action) {
        case Action::Type:
            type(event.key);
            break;
        case Action::CtrlLetter:
            if (event.key == 'H')
                type('\b');
            else
                type('\0');
            break;
        case Action::Delete:
            if (hasSelection())
                replaceSelection({});
            else if (cursor < int(text.size()))
                edit(text.substr(0, cursor) + text.substr(cursor + 1), cursor);
            break;
        case Action::Left:
        case Action::Right:
            cursor
                = std::clamp(cursor + (event.action == Action::Left ? -1 : 1), 0, int(text.size()));
            anchor = cursor;
            break;
        case Action::Home:
        case Action::End:
            cursor = anchor = event.action == Action::Home ? 0 : int(text.size());
            break;
        case Action::ShiftLeft:
        case Action::ShiftRight:
            cursor = std::clamp(cursor + (event.action == Action::ShiftLeft ? -1 : 1), 0,
                                int(text.size()));
            break;
        case Action::ShiftHome:
            cursor = 0;
            break;
        case Action::ShiftEnd:
            cursor = int(text.size());
            break;
        case Action::Paste:
            if (event.text.empty() && !hasSelection())
                break;
            if (int(text.size()) - selectionLength() + int(event.text.size()) > maxTypedLength)
                break;
            replaceSelection(event.text);
            break;
        }
    }

private:
    static constexpr int maxTypedLength = 4;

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

    std::optional<double> rating(bool &failed)
    {
        if (text.empty())
            return 0.0;
        const std::optional<double> value = ReferenceTextToFloat(text, '.');
        if (!value) {
            errors.push_back("'\u2068" + text + "\u2069' is not a valid floating point value.");
            failed = true;
        }
        return value;
    }

    // Returns false when the change handling failed.
    bool change()
    {
        bool failed = false;
        const std::optional<double> value = rating(failed);
        if (!value)
            return false;
        if (*value * 0.22 + 14 < -9223372036854775808.0 && *value <= 1500) {
            errors.push_back("Invalid floating point operation.");
            return false;
        }
        const BracketPoints points = PointsForRating(*value);
        captions[0] = points.text2v2;
        captions[1] = points.text3v3;
        captions[2] = points.text5v5;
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
        bool failed = false;
        const std::optional<double> value = rating(failed);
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
            if (int(text.size()) - selectionLength() + 1 <= maxTypedLength)
                replaceSelection(std::string(1, key));
        }
    }
};

void play(TVrNumEdit *box, const Event &event)
{
    switch (event.action) {
    case Action::Type:
        if (event.key == '\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (event.key == '\r')
            QTest::keyClick(box, Qt::Key_Return);
        else if (event.key == 27)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::keyClick(box, event.key);
        break;
    case Action::CtrlLetter:
        QTest::keyClick(box, Qt::Key(Qt::Key_A + (event.key - 'A')), Qt::ControlModifier);
        break;
    case Action::Delete:
        QTest::keyClick(box, Qt::Key_Delete);
        break;
    case Action::Left:
    case Action::ShiftLeft:
        QTest::keyClick(box, Qt::Key_Left,
                        event.action == Action::ShiftLeft ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case Action::Right:
    case Action::ShiftRight:
        QTest::keyClick(box, Qt::Key_Right,
                        event.action == Action::ShiftRight ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case Action::Home:
    case Action::ShiftHome:
        QTest::keyClick(box, Qt::Key_Home,
                        event.action == Action::ShiftHome ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case Action::End:
    case Action::ShiftEnd:
        QTest::keyClick(box, Qt::Key_End,
                        event.action == Action::ShiftEnd ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case Action::Paste:
        QApplication::clipboard()->setText(QString::fromStdString(event.text));
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    }
}

// Plays the events into a fresh window; returns the first disagreement with the model.
std::optional<std::string> replay(const std::vector<Event> &events)
{
    TForm1 form;
    Model model;
    recordingApplication()->takeErrorBoxes();
    for (std::size_t step = 0; step < events.size(); ++step) {
        play(form.VrNumEdit1, events[step]);
        model.apply(events[step]);
        const TVrNumEdit *box = form.VrNumEdit1;
        const int selectionStart
            = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const int modelStart = std::min(model.cursor, model.anchor);
        QStringList expectedErrors;
        for (const std::string &error : model.errors)
            expectedErrors << QString::fromStdString(error);
        model.errors.clear();
        const QStringList errors = recordingApplication()->takeErrorBoxes();
        const QString shown
            = form.RxLabel6->text() + ' ' + form.RxLabel7->text() + ' ' + form.RxLabel8->text();
        const QString expectedShown = QString::fromStdString(
            model.captions[0] + ' ' + model.captions[1] + ' ' + model.captions[2]);
        QString mismatch;
        if (box->text().toStdString() != model.text)
            mismatch = "text \"" + box->text() + "\", model \"" + QString::fromStdString(model.text)
                + "\"";
        else if (box->cursorPosition() != model.cursor || selectionStart != modelStart
                 || box->selectedText().size() != std::abs(model.cursor - model.anchor))
            mismatch = QString("caret %1 selection %2+%3, model caret %4 selection %5+%6")
                           .arg(box->cursorPosition())
                           .arg(selectionStart)
                           .arg(box->selectedText().size())
                           .arg(model.cursor)
                           .arg(modelStart)
                           .arg(std::abs(model.cursor - model.anchor));
        else if (shown != expectedShown)
            mismatch = "results " + shown + ", model " + expectedShown;
        else if (errors != expectedErrors)
            mismatch
                = "errors [" + errors.join(" | ") + "], model [" + expectedErrors.join(" | ") + "]";
        if (!mismatch.isEmpty())
            return "after event " + std::to_string(step + 1) + " (" + describe(events[step])
                + "): " + mismatch.toStdString();
    }
    return std::nullopt;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomUseAgreesWithTheModel();
};

void TestSoak::randomUseAgreesWithTheModel()
{
    const unsigned seed = qEnvironmentVariableIsSet("TESSILOR_SOAK_SEED")
        ? qEnvironmentVariableIntValue("TESSILOR_SOAK_SEED")
        : 20261222u;
    const int count = 100'000;
    std::mt19937 random(seed);
    std::vector<Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i)
        events.push_back(randomEvent(random));

    // One window for the whole stream, as a user would have it; a fresh one per replay.
    const std::optional<std::string> failure = replay(events);
    if (!failure)
        return;

    // Shorten: the failing prefix, then drop single events while it still fails.
    std::size_t failedAt = std::stoul(failure->substr(12));
    std::vector<Event> prefix(events.begin(), events.begin() + failedAt);
    for (std::size_t i = 0; i < prefix.size() && prefix.size() <= 2000;) {
        std::vector<Event> shorter = prefix;
        shorter.erase(shorter.begin() + i);
        if (replay(shorter))
            prefix = std::move(shorter);
        else
            ++i;
    }
    std::string script;
    for (const Event &event : prefix)
        script += "\n  " + describe(event);
    QFAIL(qPrintable(QString::fromStdString(
        "seed " + std::to_string(seed) + ": " + *failure + "\nshortest failing prefix ("
        + std::to_string(prefix.size()) + " events):" + script + "\n  -> " + *replay(prefix))));
}

RECORDING_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
