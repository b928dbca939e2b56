// The rating box in the real window, driven offscreen by a byte string read as key presses,
// pastes, input-method commits, a screen reader's writes, context-menu commands and caret
// moves. After every step: at most four characters (five with the sign the toggle adds), no
// character that was never typed or pasted, the results of the last text that could be read,
// and at most one error box.

#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "points/exceptions.h"
#include "points/points.h"
#include "ratinggrammar.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

TForm1 *form = nullptr;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::abort();
}

// The text in quotes, with every character outside printable ASCII as a \x{...} escape.
QString quoted(const QString &text)
{
    QString shown = QStringLiteral("\"");
    for (const QChar character : text) {
        if (character.unicode() >= 0x20 && character.unicode() < 0x7f)
            shown += character;
        else
            shown += QStringLiteral("\\x{%1}").arg(character.unicode(), 0, 16);
    }
    return shown + u'"';
}

QString captions()
{
    return form->RxLabel6->text() + ' ' + form->RxLabel7->text() + ' ' + form->RxLabel8->text();
}

// The results a text must show, if it can be read and computed at all.
std::optional<QString> resultsFor(const QString &text)
{
    const std::optional<double> rating
        = text.isEmpty() ? 0.0 : ReferenceTextToFloat(text.toStdString(), '.');
    if (!rating)
        return std::nullopt;
    try {
        const BracketPoints points = PointsForRating(*rating);
        return QString::fromStdString(points.text2v2 + ' ' + points.text3v3 + ' ' + points.text5v5);
    } catch (const EInvalidOp &) {
        return std::nullopt;
    }
}

void contextMenuCommand(TVrNumEdit *box, int choice)
{
    const std::unique_ptr<QMenu> menu(box->createEditMenu());
    QList<QAction *> commands;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            commands << action;
    }
    if (!commands.isEmpty())
        commands[choice % commands.size()]->trigger();
}

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool atEnd() const { return m_position >= m_size; }
    std::uint8_t next() { return atEnd() ? 0 : m_data[m_position++]; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// Every character the steps so far typed or put on the clipboard: an edit or an undo that
// brings in any other has corrupted the text.
QString enteredCharacters;

void step(TVrNumEdit *box, Input &input)
{
    const std::uint8_t operation = input.next() % 34;
    switch (operation) {
    case 10:
        QTest::keyClick(box, Qt::Key_Minus);
        break;
    case 11:
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case 12:
        QTest::keyClick(box, Qt::Key_Delete);
        break;
    case 13:
        QTest::keyClick(box, Qt::Key_Left);
        break;
    case 14:
        QTest::keyClick(box, Qt::Key_Right);
        break;
    case 15:
        QTest::keyClick(box, Qt::Key_Home);
        break;
    case 16:
        QTest::keyClick(box, Qt::Key_End);
        break;
    case 17:
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        break;
    case 18:
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        break;
    case 19:
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        break;
    case 20:
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        break;
    case 21: {
        const char key = char(0x20 + input.next() % 0x5f);
        enteredCharacters += QLatin1Char(key);
        QTest::keyClick(box, key);
        break;
    }
    case 22:
        QTest::keyClick(box, Qt::Key(Qt::Key_A + input.next() % 26), Qt::ControlModifier);
        break;
    case 23: {
        QByteArray text;
        for (int length = input.next() % 8; length > 0; --length)
            text += char(input.next());
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        enteredCharacters += QString::fromLatin1(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    }
    case 24:
        contextMenuCommand(box, input.next());
        break;
    case 25:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 26:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case 27:
        QTest::keyClick(box, Qt::Key(Qt::Key_0 + input.next() % 10), Qt::KeypadModifier);
        break;
    case 28:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case 29:
        QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case 30:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
        break;
    case 31:
        QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
        break;
    case 32:
    case 33: {
        QByteArray text;
        for (int length = input.next() % 8; length > 0; --length)
            text += char(input.next());
        enteredCharacters += QString::fromLatin1(text);
        if (operation == 32) {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromLatin1(text));
            QApplication::sendEvent(box, &commit);
        } else {
            // A screen reader replacing part of the text.
            QAccessibleEditableTextInterface *editable
                = QAccessible::queryAccessibleInterface(box)->editableTextInterface();
            const int start = input.next() % 6;
            editable->replaceText(start, start + input.next() % 6, QString::fromLatin1(text));
        }
        break;
    }
    default:
        QTest::keyClick(box, char('0' + operation));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    // Both live as long as the fuzzing process: destroying them from an exit handler would
    // race Qt's own clean-up.
    auto *application = new RecordingApplication(*argc, *argv);
    application->setApplicationDisplayName(QStringLiteral("Tessilor"));
    form = new TForm1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TVrNumEdit *box = form->VrNumEdit1;
    // Only a change of the text starts a new history, so each input starts from its own.
    box->setText(QStringLiteral("0"));
    box->setText(QString());
    QApplication::clipboard()->clear();
    recordingApplication()->takeErrorBoxes();
    QString expected = captions();

    enteredCharacters = QStringLiteral("0123456789-");
    Input input(data, size);
    while (!input.atEnd()) {
        step(box, input);
        const QString text = box->text();
        const bool toggledToFive
            = text.size() == 5 && text.startsWith(u'-') && text.count(u'-') == 1;
        if (text.size() > 4 && !toggledToFive)
            fail("text " + quoted(text) + " is too long");
        for (const QChar character : text) {
            if (!enteredCharacters.contains(character))
                fail("text " + quoted(text) + " holds a character nobody entered");
        }
        if (const std::optional<QString> results = resultsFor(text))
            expected = *results;
        if (captions() != expected)
            fail("text " + quoted(text) + " shows " + captions() + ", not " + expected);
        if (recordingApplication()->takeErrorBoxes().size() > 1)
            fail("more than one error box for one event, text " + quoted(text));
    }
    return 0;
}
