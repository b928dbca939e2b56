// A long random stream of user actions through the real window, checked after every action
// against a small model of what the rating box and the results must do.

#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "expectedresults.h"
#include "formcaptions.h"
#include "keyscript.h"
#include "ratinggrammar.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

// One step of the key-script language of keyscript.h, so that a failing stream shortens to a
// script that can be pasted as a row of the window's key table.
using Step = QString;

Step randomStep(std::mt19937 &random)
{
    static const QStringList typed
        = {"0", "1", "2",         "3",         "4",     "5",   "6", "7", "8", "9",
           "-", "-", "Backspace", "Backspace", "Enter", "Esc", "x", " ", "."};
    static const QStringList moves = {"Delete",     "Left",        "Right",      "Home",     "End",
                                      "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End"};
    static const std::string pasteAlphabet = "0123456789-e. +a";
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    if (choice < 55)
        return typed[random() % typed.size()];
    if (choice < 58)
        return QStringLiteral("Ctrl+") + QChar("VZAXCH"[random() % 6]);
    if (choice < 90)
        return moves[random() % moves.size()];
    QString text;
    const int length = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < length; ++i)
        text += QChar(pasteAlphabet[random() % pasteAlphabet.size()]);
    return QStringLiteral("Paste:") + text;
}

// A script as a C++ list, ready to paste into a test table.
QString asTableRow(const std::vector<Step> &steps)
{
    QStringList quoted;
    for (const Step &step : steps)
        quoted << '"' + step + '"';
    return "QStringList {" + quoted.join(", ") + "}";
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
        if (step.startsWith("Paste:"))
            paste(step.mid(6).toStdString());
        else if (step == "Backspace" || step == "Ctrl+H")
            type('\b');
        else if (step.startsWith("Ctrl+") || step == "Enter" || step == "Esc")
            type('\0');
        else if (step == "Delete")
            deleteForward();
        else if (step.endsWith("Left") || step.endsWith("Right") || step.endsWith("Home")
                 || step.endsWith("End"))
            move(step);
        else
            type(step.front().toLatin1());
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
        const bool extend = step.startsWith("Shift+");
        const QString key = extend ? step.mid(6) : step;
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

struct Disagreement
{
    std::size_t step; // counted from 0
    QString what;
};

// Plays the steps into a fresh window; returns the first disagreement with the model.
std::optional<Disagreement> replay(const std::vector<Step> &steps)
{
    TForm1 form;
    Model model;
    recordingApplication()->takeErrorBoxes();
    for (std::size_t step = 0; step < steps.size(); ++step) {
        playKeyScript(form.VrNumEdit1, {steps[step]});
        model.apply(steps[step]);
        const TVrNumEdit *box = form.VrNumEdit1;
        const int selectionStart
            = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const int modelStart = std::min(model.cursor, model.anchor);
        QStringList expectedErrors;
        for (const std::string &error : model.errors)
            expectedErrors << QString::fromStdString(error);
        model.errors.clear();
        const QStringList errors = recordingApplication()->takeErrorBoxes();
        const QString shown = captions(form);
        const QString expectedShown = QString::fromStdString(model.captions);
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
            return Disagreement {step, mismatch};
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
    std::vector<Step> steps;
    steps.reserve(count);
    for (int i = 0; i < count; ++i)
        steps.push_back(randomStep(random));

    // One window for the whole stream, as a user would have it; a fresh one per replay.
    const std::optional<Disagreement> failure = replay(steps);
    if (!failure)
        return;

    // Shorten: the failing prefix, then drop single steps while it still fails.
    std::vector<Step> prefix(steps.begin(), steps.begin() + failure->step + 1);
    for (std::size_t i = 0; i < prefix.size() && prefix.size() <= 2000;) {
        std::vector<Step> shorter = prefix;
        shorter.erase(shorter.begin() + i);
        if (replay(shorter))
            prefix = std::move(shorter);
        else
            ++i;
    }
    const Disagreement shortest = *replay(prefix);
    QFAIL(qPrintable(QString("seed %1: after step %2 (%3): %4\nshortest failing script, "
                             "%5 steps: %6\n  -> %7")
                         .arg(seed)
                         .arg(failure->step + 1)
                         .arg(steps[failure->step])
                         .arg(failure->what)
                         .arg(prefix.size())
                         .arg(asTableRow(prefix))
                         .arg(shortest.what)));
}

RECORDING_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
