// A long random stream of user actions through the real window, checked after every action
// against a small model of what the rating box and the results must do.

#include "boxmodel.h"
#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "formcaptions.h"
#include "keyscript.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

using BoxModel::Model;
using BoxModel::Step;

// A script as a C++ list, ready to paste into a test table.
QString asTableRow(const std::vector<Step> &steps)
{
    QStringList quoted;
    for (const Step &step : steps)
        quoted << '"' + QString::fromStdString(step) + '"';
    return "QStringList {" + quoted.join(", ") + "}";
}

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
        playKeyScript(form.VrNumEdit1, {QString::fromStdString(steps[step])});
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
        steps.push_back(BoxModel::randomStep(random));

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
                         .arg(QString::fromStdString(steps[failure->step]))
                         .arg(failure->what)
                         .arg(prefix.size())
                         .arg(asTableRow(prefix))
                         .arg(shortest.what)));
}

RECORDING_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
