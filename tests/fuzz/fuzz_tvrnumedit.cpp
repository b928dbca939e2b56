// The rating box in the real window, driven offscreen by a byte string read as key presses,
// pastes, input-method commits, a screen reader's writes, context-menu commands and caret
// moves. After every step: at most four characters (five with the sign the toggle adds), no
// character that was never typed or pasted, the results of the last text that could be read,
// and at most one error box.

#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "expectedresults.h"
#include "formcaptions.h"
#include "keyscript.h"
#include "menuentries.h"
#include "ratinggrammar.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

TForm1 *form = nullptr;

[[noreturn]] void failWith(const QString &what)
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
            shown += QStringLiteral("\\x{%1}").arg(uint(character.unicode()), 0, 16);
    }
    return shown + u'"';
}

// The results a text must show, if it can be read and computed at all.
std::optional<QString> resultsFor(const QString &text)
{
    const std::optional<double> rating
        = text.isEmpty() ? 0.0 : ReferenceTextToFloat(text.toStdString(), '.');
    if (!rating)
        return std::nullopt;
    if (const std::optional<std::string> results = expectedResults(*rating))
        return QString::fromStdString(*results);
    return std::nullopt;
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
// The results the window must show now: those of the last text the box changed to that can
// be read, as a text that is no number leaves the results it had.
QString expectedCaptions;
// The last distinct text of the box, as the model saw it.
QString modelledText;

QString textFrom(Input &input)
{
    QByteArray text;
    for (int length = input.next() % 8; length > 0; --length)
        text += char(input.next());
    return QString::fromLatin1(text);
}

// The next step of the key-script language of keyscript.h, read off the input, so that a
// finding prints as a script for the box's key table.
QString stepFrom(TVrNumEdit *box, Input &input)
{
    static const QStringList keys
        = {"-",   "Backspace",  "Delete",       "Left",        "Right",         "Home",
           "End", "Shift+Left", "Shift+Right",  "Shift+Home",  "Shift+End",     "Enter",
           "Esc", "Tab",        "Shift+Delete", "Ctrl+Insert", "Ctrl+Backspace"};
    const std::uint8_t operation = input.next() % 34;
    if (operation < 10)
        return QString(QChar(u'0' + operation));
    if (operation < 10 + keys.size())
        return keys[operation - 10];
    switch (operation) {
    case 27: {
        const QChar key(char16_t(0x20 + input.next() % 0x5f));
        enteredCharacters += key;
        return QString(key);
    }
    case 28:
        return QStringLiteral("Ctrl+") + QChar(u'A' + input.next() % 26);
    case 29:
        return QStringLiteral("Keypad") + QChar(u'0' + input.next() % 10);
    case 30: {
        const std::unique_ptr<QMenu> menu(box->createEditMenu());
        const QStringList entries = menuEntries(*menu);
        return QStringLiteral("Menu:") + entries[input.next() % entries.size()];
    }
    default: {
        static const char *const kinds[] = {"Paste:", "Commit:", "Screen reader:"};
        const QString text = textFrom(input);
        enteredCharacters += text;
        return QString::fromLatin1(kinds[operation - 31]) + text;
    }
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
    // One step can change the text several times (a committed text is typed key by key), so
    // the model follows every distinct text as Qt reports it, not only the step's end. It
    // listens to Qt, not to the box's change event, which is what it checks.
    QObject::connect(form->VrNumEdit1, &QLineEdit::textChanged, [](const QString &text) {
        if (text == modelledText)
            return;
        modelledText = text;
        if (const std::optional<QString> results = resultsFor(text))
            expectedCaptions = *results;
    });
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
    expectedCaptions = captions(*form);

    enteredCharacters = QStringLiteral("0123456789-");
    QStringList script;
    const auto fail = [&](const QString &what) {
        failWith(what + "\nscript: QStringList {\"" + script.join("\", \"") + "\"}");
    };
    Input input(data, size);
    while (!input.atEnd()) {
        script << stepFrom(box, input);
        playKeyScript(box, {script.back()});
        const QString text = box->text();
        const bool toggledToFive
            = text.size() == 5 && text.startsWith(u'-') && text.count(u'-') == 1;
        if (text.size() > 4 && !toggledToFive)
            fail("text " + quoted(text) + " is too long");
        for (const QChar character : text) {
            if (!enteredCharacters.contains(character))
                fail("text " + quoted(text) + " holds a character nobody entered");
        }
        if (captions(*form) != expectedCaptions)
            fail("text " + quoted(text) + " shows " + captions(*form) + ", not "
                 + expectedCaptions);
        if (recordingApplication()->takeErrorBoxes().size() > 1)
            fail("more than one error box for one event, text " + quoted(text));
    }
    return 0;
}
