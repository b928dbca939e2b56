/*
 * Drives the number box through keystrokes, menu entries, drops, touches and accessibility calls,
 * then checks its text, its caret or selection and what the owner's handlers were told. Many tests
 * set a limit of four characters and hand playKeyScript a list of steps, where a prefix such as
 * "Paste:" or "Menu:" names a way into the box other than a key. What the handlers throw ends up
 * in the application object, which main creates as a RecordingHandler, and the test that provokes
 * it collects the messages with takeMessages. Writes through the accessibility interface are only
 * queued, so the tests deliver them with sendPostedEvents before they look at the text.
 */
#include "controls/tvrnumedit.h"
#include "exceptions/exceptions.h"
#include "keyscript.h"
#include "menuentries.h"
#include "numedit/edithistory.h"
#include "support/eventexceptions.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodQueryEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>

// The box hands whatever its owner's handlers throw to the application; this one keeps the
// messages, so that the box is tested without the program's own application object.
class RecordingHandler : public QApplication, public ExceptionHandler
{
public:
    using QApplication::QApplication;

    void handleException(std::exception_ptr exception) override
    {
        // An exception_ptr does not show what it holds, so the exception is thrown again and
        // sorted by type. The pointer must not be null, for which rethrow_exception has no defined
        // behaviour.
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception &error) {
            m_messages << QString::fromUtf8(error.what());
        } catch (...) {
            // An exception of another type carries no message. The empty entry still counts it, so
            // a comparison with an expected list fails instead of missing it.
            m_messages << QString();
        }
    }

    // Leaves the list empty, so each call returns only what was reported since the one before. The
    // application object outlives the tests, and messages kept here would turn up in a later
    // comparison.
    QStringList takeMessages() { return std::exchange(m_messages, {}); }

private:
    QStringList m_messages;
};

// The cast is not checked at run time. It holds because main creates the application object as a
// RecordingHandler before a test runs; another application class would make the result undefined.
RecordingHandler *recordingHandler()
{
    return static_cast<RecordingHandler *>(QCoreApplication::instance());
}

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the rows for its namesake. The tests share one application object, so a menu left
// open or messages left untaken in one would reach the next.
class TestTVrNumEdit : public QObject
{
    Q_OBJECT

private slots:
    void valueOfEmptyTextIsMinValue();
    void valueRefusesWithTheWholeTextInTheMessage_data();
    void valueRefusesWithTheWholeTextInTheMessage();
    void separatorFollowsTheSystemLocale();

    void typedCharacters_data();
    void typedCharacters();
    void signToggleIsNotCutByTheLengthLimit();
    void undoAndRedoRestoreWholeEdits();
    void historyKeepsAFixedNumberOfSteps();
    void lengthLimitHoldsAfterAnyTextTheProgramSets();
    void inputMethodsAreOff();
    void failingHandlersEndTheKeystroke();
    void settingsOfTheBox_data();
    void settingsOfTheBox();
    void contextMenuNamesNoSwallowedShortcut();
    void shiftF10OpensTheContextMenu();
    void aHeldTouchOpensTheContextMenu();
    void dropsFromOutsideAreCopiesOrRefused_data();
    void dropsFromOutsideAreCopiesOrRefused();
    void screenReaderWritesAnswerFirstAndWaitForModalBoxes();
    void accessibleOffsetsTakeAnyInt();
    void accessibleWritesMakeNoCharactersAndReadsGiveTheWholeText();
    void screenReaderTextQueriesAnswerEverywhere();
    void attributesAreOneRunOverTheWholeText();
    void screenReaderTextSegments_data();
    void screenReaderTextSegments();
};

// An empty text is no conversion error but reads as the minimum, which is 0 until it is set: after
// setMinValue(3) the same box answers 3.
void TestTVrNumEdit::valueOfEmptyTextIsMinValue()
{
    TVrNumEdit edit;
    QCOMPARE(edit.Value(), 0.0);
    edit.setMinValue(3);
    QCOMPARE(edit.Value(), 3.0);
}

void TestTVrNumEdit::valueRefusesWithTheWholeTextInTheMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    // U+2068 opens an isolate, whose direction follows its own first strong character, and U+2069
    // closes it. Between the two, Hebrew text cannot reorder the words of the message around it.
    // Characters that are invisible or steer the layout are expected as their code point in angle
    // brackets.
    const QString isolate = QString::fromUtf8("\u2068"), pop = QString::fromUtf8("\u2069");

    // clang-format off
    QTest::newRow("lone minus")                  << "-"            << isolate + "-" + pop;
    QTest::newRow("letters with blanks kept")    << " abc "        << isolate + " abc " + pop;
    QTest::newRow("format directives stay text") << "%s%n"         << isolate + "%s%n" + pop;
    QTest::newRow("markup stays text")           << "<b>1"         << isolate + "<b>1" + pop;
    QTest::newRow("cyrillic")                    << QString::fromUtf8("рейт")
                                                 << isolate + QString::fromUtf8("рейт") + pop;
    QTest::newRow("hebrew stays isolated")       << QString::fromUtf8("אב1")
                                                 << isolate + QString::fromUtf8("אב1") + pop;
    // The length 3 is passed because fromUtf8 would otherwise stop at the NUL. An octal escape
    // takes at most three digits, so \000 ends before the 2 and the bytes are 1, NUL, 2.
    QTest::newRow("NUL shows and cuts nothing")  << QString::fromUtf8("1\0002", 3) << isolate + "1<U+0000>2" + pop;
    QTest::newRow("tab and newline show")        << "\t5\n"        << isolate + "<U+0009>5<U+000A>" + pop;
    QTest::newRow("right-to-left override shows") << QString::fromUtf8("\u202e12")
                                                 << isolate + "<U+202E>12" + pop;
    // Left as it is, the pasted U+2069 would close the isolate early, and the rest of the text
    // would stand outside it.
    QTest::newRow("a pasted isolate cannot end ours") << QString::fromUtf8("\u20691")
                                                 << isolate + "<U+2069>1" + pop;
    QTest::newRow("right-to-left mark shows")    << QString::fromUtf8("\u200f1")
                                                 << isolate + "<U+200F>1" + pop;
    QTest::newRow("zero-width space shows")      << QString::fromUtf8("\u200b12")
                                                 << isolate + "<U+200B>12" + pop;
    // fromUtf8 takes a leading U+FEFF for a byte order mark and drops it, so that character is put
    // in front as a QChar.
    QTest::newRow("byte-order mark and soft hyphen show") << QChar(0xfeff) + QString::fromUtf8("1\u00ad2")
                                                 << isolate + "<U+FEFF>1<U+00AD>2" + pop;
    // On screen it looks like a plain blank, so the message has to name it, while the plain blanks
    // of " abc " stay as they are.
    QTest::newRow("no-break space is no plain space") << QString::fromUtf8("1e3\u00a0")
                                                 << isolate + "1e3<U+00A0>" + pop;
    QTest::newRow("ideographic space shows")     << QString::fromUtf8("\u30001")
                                                 << isolate + "<U+3000>1" + pop;
    // clang-format on
}

void TestTVrNumEdit::valueRefusesWithTheWholeTextInTheMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    TVrNumEdit edit;
    edit.setText(text);
    try {
        edit.Value();
        // Reached only if Value() returns. QFAIL marks the row as failed and leaves the function,
        // so a text wrongly taken as a number cannot pass.
        QFAIL("no conversion error");
    } catch (const EConvertError &error) {
        const std::string &message = error.message();
        // The size goes along with the data so that a NUL left in the message would be compared
        // too, instead of ending the string there.
        QCOMPARE(QString::fromUtf8(message.data(), qsizetype(message.size())),
                 "'" + quoted + "' is not a valid floating point value");
    }
}

// Run once with the C locale and once with a German one (see tests/CMakeLists.txt).
void TestTVrNumEdit::separatorFollowsTheSystemLocale()
{
    TVrNumEdit edit;
    // An unset LC_ALL reads as an empty string and so expects the point, like the C locale.
    const QChar expected = qEnvironmentVariable("LC_ALL").startsWith("de") ? u',' : u'.';
    QCOMPARE(TVrNumEdit::decimalSeparator(), expected);
    const QChar other = expected == u',' ? u'.' : u',';
    edit.setText(QStringLiteral("2") + expected + QStringLiteral("5"));
    QCOMPARE(edit.Value(), 2.5);
    // The other character must be refused, not skipped as a group separator: where the point is
    // the separator, "2,5" could otherwise pass as 25.
    edit.setText(QStringLiteral("2") + other + QStringLiteral("5"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, edit.Value());
}

// An empty keysSeen beside a changed text means that the edit went past the key handler, as
// Delete, pastes and the menu do.
void TestTVrNumEdit::typedCharacters_data()
{
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keysSeen");
    QTest::addColumn<int>("changes");

    // "·" stands for a key the owner saw as NUL: refused by the box's rules. The last column
    // counts the change events: one for each actual change of the text.
    // clang-format off
    QTest::newRow("digit goes in")                          << ""     << QStringList {"5"}                     << "5"    << "5" << 1;
    QTest::newRow("keypad digit goes in")                   << ""     << QStringList {"Keypad7"}               << "7"    << "7" << 1;
    QTest::newRow("letter refused but seen as NUL")         << "1"    << QStringList {"a"}                     << "1"    << "·" << 0;
    QTest::newRow("space refused")                          << "1"    << QStringList {" "}                     << "1"    << "·" << 0;
    QTest::newRow("separator refused without decimals")     << "1"    << QStringList {"."}                     << "1"    << "·" << 0;
    QTest::newRow("enter and esc refused")                  << "1"    << QStringList {"Enter", "Esc"}          << "1"    << "··" << 0;
    QTest::newRow("ctrl+v pastes nothing")                  << "1"    << QStringList {"Ctrl+V"}                << "1"    << "·" << 0;
    QTest::newRow("ctrl+a and ctrl+x do nothing")           << "12"   << QStringList {"Ctrl+A", "Ctrl+X"}      << "12"   << "··" << 0;
    QTest::newRow("ctrl+h is backspace")                    << "12"   << QStringList {"Ctrl+H"}                << "1"    << "\b" << 1;
    QTest::newRow("backspace deletes")                      << "12"   << QStringList {"Backspace"}             << "1"    << "\b" << 1;
    // The owner sees the 5 itself and not a NUL: the length limit is not one of the rules that
    // blank a key, it only keeps the digit out of the text.
    QTest::newRow("fifth digit refused")                    << "1234" << QStringList {"5"}                     << "1234" << "5" << 0;
    // Selected characters count as free room: four go and one comes, so a full box still takes the
    // digit.
    QTest::newRow("digit over a selection of four")         << "1234" << QStringList {"SelectAll", "5"}        << "5"    << "5" << 1;
    QTest::newRow("delete is no typed character")           << "12"   << QStringList {"Home", "Delete"}        << "2"    << "" << 1;
    // The undo brings back the text of the start, so it is the count of 2, the deletion and its
    // undo, that shows a deletion took place.
    QTest::newRow("ctrl+delete takes the word after the caret") << "-12" << QStringList {"Home", "Right", "Ctrl+Delete", "Menu:Undo"} << "-12" << "" << 2;
    QTest::newRow("shift+delete cuts the selection")        << "123"  << QStringList {"Home", "Shift+Right", "Shift+Delete"} << "23" << "" << 1;
    QTest::newRow("shift+insert pastes")                    << ""     << QStringList {"Paste:1e3"}             << "1e3"  << "" << 1;
    QTest::newRow("a long paste keeps what fits")           << ""     << QStringList {"Paste:12345"}           << "1234" << "" << 1;
    // Pasted text is not held to the rules for typed keys: the letters go in, and the limit of
    // four cuts "12abc" to "12ab".
    QTest::newRow("a long paste keeps its first four")      << ""     << QStringList {"Paste:12abc"}           << "12ab" << "" << 1;
    QTest::newRow("a paste with a word keeps the number")   << ""     << QStringList {"Paste:2200 points"}     << "2200" << "" << 1;
    QTest::newRow("a paste fills the room beside the text") << "12"   << QStringList {"End", "Paste:345"}      << "1234" << "" << 1;
    QTest::newRow("a paste into a full box brings nothing") << "1234" << QStringList {"Paste:5"}               << "1234" << "" << 0;
    // The last character lies outside the basic plane and takes two QChars, which makes five in
    // all. Cutting at four would leave half of a surrogate pair in the text, so the paste ends
    // after 123.
    QTest::newRow("a paste never splits a character")       << ""     << QStringList {"Paste:123\U0001F600"}  << "123"  << "" << 1;
    QTest::newRow("context menu paste and undo")            << ""     << QStringList {"Paste:42", "Menu:Undo"} << ""     << "" << 2;
    QTest::newRow("a copied line pastes as its number")     << ""     << QStringList {"Paste:2200\n"}          << "2200" << "" << 1;
    // The text ends at the \r already: 1 and 5 make 15, and the 6 on the second line is left out.
    QTest::newRow("a paste ends at its first line break")   << "1"    << QStringList {"End", "Paste:5\r\n6"}    << "15"   << "" << 1;
    QTest::newRow("a paste ends at a line separator")       << ""     << QStringList {"Paste:7\u20289"}        << "7"    << "" << 1;
    // The menu step names no text and pastes the clipboard of the first step again. Each paste
    // stops at the line break, so 9 and 9 make 99.
    QTest::newRow("the menu's paste ends at a line break")  << ""     << QStringList {"Paste:9\n1", "Menu:Paste"} << "99" << "" << 2;
    QTest::newRow("keypad minus toggles")                   << "5"    << QStringList {"Keypad-"}               << "-5"   << "·" << 1;
    // The one change is the paste. The key reaches the owner as NUL and leaves 1-2 alone, since
    // its minus does not stand in front.
    QTest::newRow("misplaced minus stays put")              << ""     << QStringList {"Paste:1-2", "-"}        << "1-2"  << "·" << 1;
    // The string arrives in one piece but meets the key rules one character at a time: 1 and 2 go
    // in, the a turns into NUL, which gives two changes.
    QTest::newRow("a committed text is typed key by key")   << ""     << QStringList {"Commit:1a2"}            << "12"   << "1·2" << 2;
    QTest::newRow("a dead key types nothing")               << ""     << QStringList {"Dead^", "2"}            << "2"    << "2" << 1;
    QTest::newRow("a paste of the same text changes nothing") << "12" << QStringList {"SelectAll", "Paste:12"} << "12" << "" << 0;
    // The text goes from 5 to -5 and back to 5. The event has to come with each edit; comparing
    // the first text with the last would find no change.
    QTest::newRow("a toggle there and back changes twice")  << "5"    << QStringList {"-", "-"}                << "5"    << "··" << 2;
    // clang-format on
}

void TestTVrNumEdit::typedCharacters()
{
    QFETCH(QString, initialText);
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(QString, keysSeen);

    QFETCH(int, changes);

    TVrNumEdit edit;
    edit.setLengthLimit(4);
    // Set before the handlers are in place, so this first text is not counted among the changes.
    edit.setText(initialText);
    QString seen;
    // The handler gets the key by reference after the box's own rules have run, so a refused key
    // is NUL by now. It is recorded as a visible dot to keep the expected strings readable.
    edit.setOnKeyPress(
        [&](QObject *, char &key) { seen += key == '\0' ? QChar(u'·') : QChar(key); });
    int changed = 0;
    // A QCOMPARE that fails in here returns only from the lambda. The row is still marked as
    // failed, but the script plays on.
    edit.setOnChange([&](QObject *sender) {
        QCOMPARE(sender, &edit);
        ++changed;
    });
    playKeyScript(&edit, script);
    QCOMPARE(edit.text(), text);
    QCOMPARE(seen, keysSeen);
    QCOMPARE(changed, changes);
    // Setting the text it already has is no change.
    edit.setText(edit.text());
    QCOMPARE(changed, changes);
}

void TestTVrNumEdit::signToggleIsNotCutByTheLengthLimit()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    // The sign may be a fifth character. Left puts the caret at 3, and the minus added in front
    // moves it to 4, so it stays before the same digit.
    playKeyScript(&edit, {"9", "9", "9", "9", "Left", "-"});
    QCOMPARE(edit.text(), "-9999");
    QCOMPARE(edit.cursorPosition(), 4);
    // Five characters against a limit of four leave a room of minus one by plain subtraction. It
    // has to count as no room, so that neither the digit nor the paste changes the text.
    playKeyScript(&edit, {"9", "Paste:1"});
    QCOMPARE(edit.text(), "-9999");
    // Taking the sign away shifts the text left by one, but a caret already at 0 must stay there
    // and not go to -1.
    playKeyScript(&edit, {"Home", "-"});
    QCOMPARE(edit.text(), "9999");
    QCOMPARE(edit.cursorPosition(), 0);
    // The paste replaces all five characters and is cut to the limit of four, not to the longer
    // text that the sign had made.
    playKeyScript(&edit, {"-", "SelectAll", "Paste:12345"});
    QCOMPARE(edit.text(), "1234");
}

void TestTVrNumEdit::undoAndRedoRestoreWholeEdits()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    edit.setText(QStringLiteral("123"));

    // A plain QLineEdit keeps "1" selected after this redo; the next digit then replaces it
    // and the undo after that puts a NUL into the text.
    playKeyScript(&edit, {"Shift+Left", "4", "Menu:Undo"});
    QCOMPARE(edit.text(), "123");
    // Undo restores the selection too: the 3 was selected when the 4 replaced it, so it is
    // selected again.
    QCOMPARE(edit.selectedText(), "3");
    playKeyScript(&edit, {"Menu:Redo"});
    QCOMPARE(edit.text(), "124");
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(edit.cursorPosition(), 3);
    // The 5 goes in behind the 4 and makes 1245. Two undos lead back over 124 to 123, and the
    // third finds no step left and must change nothing.
    playKeyScript(&edit, {"5", "Menu:Undo", "Menu:Undo", "Menu:Undo"});
    QCOMPARE(edit.text(), "123");

    // A text set by the program starts a new history. Undo may go back to the fifth
    // character of the sign toggle, and the limit still holds for what comes after.
    edit.setText(QStringLiteral("1234"));
    QVERIFY(!edit.canUndoEdit());
    // The toggle makes -1234, Delete takes the sign off again and the undo brings it back. The box
    // now holds five characters by way of undo, which is the state the next two edits must
    // respect.
    playKeyScript(&edit, {"Home", "-", "Home", "Delete", "Menu:Undo"});
    QCOMPARE(edit.text(), "-1234");
    playKeyScript(&edit, {"Paste:5", "End", "9"});
    QCOMPARE(edit.text(), "-1234");
    playKeyScript(&edit, {"Menu:Undo"});
    QCOMPARE(edit.text(), "1234");
    // The two steps are the toggle, to -1234, and the Delete, back to 1234. The refused paste and
    // digit in between must neither add a step nor drop the ones waiting to be redone.
    playKeyScript(&edit, {"Menu:Redo", "Menu:Redo"});
    QCOMPARE(edit.text(), "1234");
    QVERIFY(!edit.canRedoEdit());
}

// The box's own history has the documented bound, however long the user types.
void TestTVrNumEdit::historyKeepsAFixedNumberOfSteps()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    // 7 and Backspace take turns so that each key changes the text and the limit is not reached; a
    // refused key would make no step. Ten more edits than the capacity are played, so the oldest
    // ten must be gone and exactly defaultCapacity undos remain.
    for (size_t i = 0; i < EditHistory::defaultCapacity + 10; ++i)
        playKeyScript(&edit, {i % 2 ? "Backspace" : "7"});
    int undone = 0;
    while (edit.canUndoEdit()) {
        edit.undoEdit();
        ++undone;
    }
    QCOMPARE(undone, int(EditHistory::defaultCapacity));
}

void TestTVrNumEdit::lengthLimitHoldsAfterAnyTextTheProgramSets()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    int changes = 0;
    edit.setOnChange([&](QObject *) { ++changes; });
    // The limit binds the user and not the program: all five characters stay, and setting them
    // counts as one change.
    edit.setText(QStringLiteral("12345"));
    QCOMPARE(edit.text(), "12345");
    playKeyScript(&edit, {"End", "Paste:99", "9", "Commit:9"});
    QCOMPARE(edit.text(), "12345");
    QCOMPARE(changes, 1);
    // There is room only once the text is shorter than the limit. The deletions give 1234 and 123,
    // the paste gives 1239, and these three changes on top of the first make 4.
    playKeyScript(&edit, {"Backspace", "Backspace", "Paste:9"});
    QCOMPARE(edit.text(), "1239");
    QCOMPARE(changes, 4);
    // A screen reader's write replaces the whole text in one change and is held to the user's
    // limit, so 567890 becomes 5678.
    playKeyScript(&edit, {"Screen reader:567890"});
    QCOMPARE(edit.text(), "5678");
    QCOMPARE(changes, 5);
}

void TestTVrNumEdit::inputMethodsAreOff()
{
    TVrNumEdit edit;
    // A QVariant without a value also turns into false, so this check alone would pass if the box
    // gave no answer. The event sent below goes through the widget's event handler, which is how
    // Qt's input contexts ask.
    QCOMPARE(edit.inputMethodQuery(Qt::ImEnabled).toBool(), false);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&edit, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
}

void TestTVrNumEdit::failingHandlersEndTheKeystroke()
{
    TVrNumEdit edit;
    int keyPresses = 0;
    edit.setOnChange([](QObject *) { throw EConvertError("change failed"); });
    edit.setOnKeyPress([&](QObject *, char &key) {
        ++keyPresses;
        if (key == '7')
            throw std::runtime_error("key failed");
    });

    // The sign toggle changes the text, and so calls the change handler, before the owner's key
    // handler has its turn. The minus stays in the text, but the exception ends the keystroke, so
    // keyPresses is still 0.
    playKeyScript(&edit, {"-"});
    QCOMPARE(edit.text(), "-");
    QCOMPARE(keyPresses, 0);
    QCOMPARE(recordingHandler()->takeMessages(), QStringList {"change failed"});

    // Here the key handler fails before the digit goes in. With no change made, the change handler
    // is not called, and one message is expected, not two.
    playKeyScript(&edit, {"7"});
    QCOMPARE(edit.text(), "-");
    QCOMPARE(recordingHandler()->takeMessages(), QStringList {"key failed"});

    // A silent abort is the application's to keep silent; the box reports it all the same,
    // and each ends only its own change.
    edit.setOnChange([](QObject *) { throw EAbort(); });
    // The minus takes the sign away and leaves the box empty, then the 5 goes in. That is two
    // changes, hence two messages, and the first abort does not hold up the second key.
    playKeyScript(&edit, {"-", "5"});
    QCOMPARE(edit.text(), "5");
    QCOMPARE(recordingHandler()->takeMessages(),
             QStringList({"Operation aborted", "Operation aborted"}));
}

void TestTVrNumEdit::settingsOfTheBox_data()
{
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("restoreOnEsc");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");

    // Each row enters the box holding "25", then plays its script.
    // clang-format off
    QTest::newRow("entering selects the whole text")      << true  << 0 << false << QStringList {}                        << "25"   << "25";
    QTest::newRow("without auto select nothing selected") << false << 0 << false << QStringList {}                        << "25"   << "";
    // The first point goes in and the second is refused, as the text already holds one.
    QTest::newRow("with decimals one separator is typed") << true  << 1 << false << QStringList {"End", ".", "5", "."}    << "25.5" << "";
    QTest::newRow("esc is refused by default")            << true  << 0 << false << QStringList {"End", "9", "Esc"}       << "259"  << "";
    // Esc puts the text back but does not select it again, although entering the box had selected
    // it.
    QTest::newRow("esc puts back the text of entering")   << true  << 0 << true  << QStringList {"End", "9", "Esc"}       << "25"   << "";
    // clang-format on
}

void TestTVrNumEdit::settingsOfTheBox()
{
    QFETCH(bool, autoSelect);
    QFETCH(int, decimals);
    QFETCH(bool, restoreOnEsc);
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    QWidget window;
    // The window owns both fields and deletes them, so neither pointer may be deleted here.
    auto *edit = new TVrNumEdit(&window);
    auto *elsewhere = new QLineEdit(&window);
    window.show();
    // Focus events reach a field only in an active window, so without this wait the box might not
    // be entered at all.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setText(QStringLiteral("25"));
    edit->setAutoSelect(autoSelect);
    edit->setDecimals(decimals);
    edit->setRestoreOnEsc(restoreOnEsc);
    // The box may already hold the focus as the first field of the window, and setFocus would then
    // do nothing. Sending the focus away and back makes sure that the box is entered with the text
    // and settings above in place.
    elsewhere->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::OtherFocusReason);
    playKeyScript(edit, script);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), selected);
}

void TestTVrNumEdit::contextMenuNamesNoSwallowedShortcut()
{
    TVrNumEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    // sendEvent has to return with the menu still open. A menu run in its own event loop would
    // hold the test here until someone closed it.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The box refuses keys such as Ctrl+V and Ctrl+A, so the menu must not name them beside its
    // entries.
    const QStringList entries = menuEntries(*menu);
    // Qt's own translation names them in the user's language (see tests/CMakeLists.txt).
    const QStringList expected = qEnvironmentVariable("LC_ALL").startsWith("ru")
        ? QStringList({"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                       "Вставить", "Удалить", "Выделить всё"})
        : QStringList({"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"});
    QCOMPARE(entries, expected);
    // The active popup belongs to the whole application, and aHeldTouchOpensTheContextMenu checks
    // that none is open.
    menu->close();
}

void TestTVrNumEdit::shiftF10OpensTheContextMenu()
{
    TVrNumEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClick(&edit, Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    menu->close();
    QVERIFY(edit.text().isEmpty());
}

// A touch screen has no right button; a quick tap only places the caret.
void TestTVrNumEdit::aHeldTouchOpensTheContextMenu()
{
    TVrNumEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The pointer owns the device, which has to outlive the touch events that refer to it.
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    const QPoint middle = edit.rect().center();
    const int holdTime = QGuiApplication::styleHints()->mousePressAndHoldInterval();

    // The temporary returned by touchEvent sends its event when it is destroyed, at the end of the
    // statement. Press and release are therefore two statements, so that the box gets two events.
    QTest::touchEvent(&edit, touchScreen.get()).press(0, middle);
    QTest::touchEvent(&edit, touchScreen.get()).release(0, middle);
    // Waits 200 ms longer than the hold time. A timer that the release had failed to stop would
    // have opened the menu by then.
    QTest::qWait(holdTime + 200);
    QVERIFY(!QApplication::activePopupWidget());

    QTest::touchEvent(&edit, touchScreen.get()).press(0, middle);
    // The finger stays down while this polls for the menu, and is lifted only after the menu is
    // closed. Lifting it earlier would make this another tap.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QApplication::activePopupWidget()->close();
    QTest::touchEvent(&edit, touchScreen.get()).release(0, middle);
}

void TestTVrNumEdit::dropsFromOutsideAreCopiesOrRefused_data()
{
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::DropAction>("action");

    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    // clang-format off
    QTest::newRow("an offered move is taken as a copy") << ""    << "text/plain"    << "12"               << copyOrMove               << "12"  << Qt::CopyAction;
    QTest::newRow("a copied line drops as its number")  << ""    << "text/plain"    << "75\n"             << copyOrMove               << "75"  << Qt::CopyAction;
    QTest::newRow("five characters keep what fits")     << ""    << "text/plain"    << "99999"            << copyOrMove               << "9999" << Qt::CopyAction;
    QTest::newRow("a full box refuses a drop")          << "3456" << "text/plain"   << "12"               << copyOrMove               << "3456" << Qt::IgnoreAction;
    // QMimeData also hands out the addresses of a URL list as text, so a box that asked only
    // whether there is text would insert the path.
    QTest::newRow("a file list inserts nothing")        << ""    << "text/uri-list" << "file:///tmp/1"    << copyOrMove               << ""    << Qt::IgnoreAction;
    // With no copy on offer, taking the text would tell the source to delete its own, so the box
    // takes nothing.
    QTest::newRow("a move-only source is refused")      << ""    << "text/plain"    << "1"                << Qt::DropActions(Qt::MoveAction) << "" << Qt::IgnoreAction;
    // clang-format on
}

// A drop's action is what its source is told: a move would delete the text there.
void TestTVrNumEdit::dropsFromOutsideAreCopiesOrRefused()
{
    QFETCH(QString, initialText);
    QFETCH(QString, mimeType);
    QFETCH(QString, dropped);
    QFETCH(Qt::DropActions, offered);
    QFETCH(QString, text);
    QFETCH(Qt::DropAction, action);

    TVrNumEdit edit;
    edit.setLengthLimit(4);
    edit.setText(initialText);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QMimeData data;
    data.setData(mimeType, dropped.toUtf8());
    const QPointF at = edit.rect().center();
    // Proposes the move wherever it is offered, so that a copy in the result can only be the box's
    // own choice.
    const Qt::DropAction proposed = offered & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;

    QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(proposed);
    QApplication::sendEvent(&edit, &enter);
    if (enter.isAccepted())
        QCOMPARE(enter.dropAction(), Qt::CopyAction);

    // Sent whether or not the enter event was accepted, so the handling of the drop must refuse on
    // its own account too.
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(proposed);
    QApplication::sendEvent(&edit, &drop);
    QCOMPARE(edit.text(), text);
    // A refused event may still carry the action proposed above, so a refusal is read from
    // isAccepted and compared as IgnoreAction.
    QCOMPARE(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, action);
}

void TestTVrNumEdit::screenReaderWritesAnswerFirstAndWaitForModalBoxes()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Qt keeps the interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(box && box->editableTextInterface());
    // The box's writes wait as MetaCall events, the kind that a queued call posts. This delivers
    // them to the box alone, without running a whole event loop.
    const auto processWrites = [&] {
        QCoreApplication::sendPostedEvents(&edit, QEvent::MetaCall);
    };

    // A write that opens the error box must not open it inside the caller's request.
    box->setText(QAccessible::Value, QStringLiteral("25"));
    // Still empty: the write has been taken on but not carried out, so the caller has its answer
    // before the text changes.
    QCOMPARE(edit.text(), "");
    processWrites();
    QCOMPARE(edit.text(), "25");

    // While a modal box is open, writes are refused, whether made then or run then.
    box->editableTextInterface()->insertText(2, QStringLiteral("7"));
    QDialog modal;
    modal.setModal(true);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QCOMPARE(QApplication::activeModalWidget(), &modal);
    // It says so, for the client to be told before it writes.
    QVERIFY(box->state().readOnly && !box->state().editable);
    box->setText(QAccessible::Value, QStringLiteral("xyz"));
    box->editableTextInterface()->deleteText(0, 1);
    processWrites();
    QCOMPARE(edit.text(), "25");
    modal.close();
    QVERIFY(!box->state().readOnly && box->state().editable);
    // A refused write must be dropped, not saved until the dialog closes. If the 7 came in now and
    // made 257, the replacement of the first two characters below would give 317 and not 31.
    processWrites();
    box->editableTextInterface()->replaceText(0, 2, QStringLiteral("31"));
    processWrites();
    QCOMPARE(edit.text(), "31");
}

// A client may send any int as an offset; the sanitizer build checks the arithmetic.
void TestTVrNumEdit::accessibleOffsetsTakeAnyInt()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    edit.setText(QStringLiteral("-123"));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface *text = box->textInterface();
    QAccessibleEditableTextInterface *editable = box->editableTextInterface();
    // The extremes, their neighbours and the edges of a text of four characters. All 81 pairs are
    // tried, also those with the start behind the end. Between INT_MIN and INT_MAX a plain end
    // minus start overflows, which is undefined for int.
    const int offsets[] = {INT_MIN, INT_MIN + 1, -1, 0, 2, 4, 5, INT_MAX - 1, INT_MAX};
    for (const int start : offsets) {
        for (const int end : offsets) {
            text->setSelection(0, start, end);
            // Both begin at -1, so a query that writes no answer fails the check below.
            int selectionStart = -1, selectionEnd = -1;
            text->selection(0, &selectionStart, &selectionEnd);
            QVERIFY(selectionStart >= 0 && selectionEnd <= 4 && selectionStart <= selectionEnd);
            QVERIFY(text->text(start, end).size() <= 4);
            text->addSelection(start, end);
            text->setCursorPosition(start);
            QVERIFY(text->cursorPosition() >= 0 && text->cursorPosition() <= 4);
            text->characterRect(start);
            editable->deleteText(start, end);
            editable->insertText(start, QStringLiteral("1"));
            editable->replaceText(start, end, QStringLiteral("9"));
            // Runs the three queued writes now, before the text is put back. Delivered later, they
            // would alter the text that the next pair starts from.
            QCoreApplication::sendPostedEvents(&edit, QEvent::MetaCall);
            edit.setText(QStringLiteral("-123"));
        }
    }
    QCOMPARE(text->characterRect(INT_MAX), QRect());
}

// Qt's bridge pads a client's text with NULs to the length the client names; a NUL would
// also end the text a client reads, which D-Bus carries as a C string.
void TestTVrNumEdit::accessibleWritesMakeNoCharactersAndReadsGiveTheWholeText()
{
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleEditableTextInterface *editable = box->editableTextInterface();
    const auto padded = [](const char *text, int length) {
        QString written = QString::fromLatin1(text);
        written.resize(length);
        return written;
    };
    // Each row gives the text before, the text a client means, the length it names for it and the
    // text after. In the last one, 2 named as three characters goes in front of 15 and gives 215.
    // The padding must not use up the limit of four either, although 2 and 3 characters would make
    // 5.
    const struct
    {
        const char *before;
        const char *inserted;
        int length;
        const char *after;
    } writes[] = {{"", "1", 4, "1"}, {"", "", 4, ""}, {"15", "", 4, "15"}, {"15", "2", 3, "215"}};
    for (const auto &write : writes) {
        edit.setText(QString::fromLatin1(write.before));
        editable->insertText(0, padded(write.inserted, write.length));
        QCoreApplication::sendPostedEvents(&edit, QEvent::MetaCall);
        QCOMPARE(edit.text(), QString::fromLatin1(write.after));
    }

    // The program itself puts the NUL in here. A reader gets one replacement character in its
    // place, so the count stays 3 and the offsets still match the text.
    edit.setText(QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2"));
    const QString read = QStringLiteral("1") + QChar::ReplacementCharacter + QStringLiteral("2");
    QCOMPARE(box->text(QAccessible::Value), read);
    QCOMPARE(box->textInterface()->text(0, 3), read);
    QCOMPARE(box->textInterface()->characterCount(), 3);
}

using SegmentQuery
    = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;

// Qt's default for these loops forever at the end of a word: each question must come back,
// at every offset and boundary, with a segment that lies in the text.
void TestTVrNumEdit::screenReaderTextQueriesAnswerEverywhere()
{
    const SegmentQuery queries[]
        = {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
           &QAccessibleTextInterface::textAfterOffset};
    const QAccessible::TextBoundaryType boundaries[]
        = {QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
           QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    TVrNumEdit edit;
    edit.setLengthLimit(4);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    for (const char *typed : {"", "15", "2200", "-15", "-9999", "12ab", " 7 ", "1e3", "a\nb"}) {
        const QString shown = QString::fromLatin1(typed);
        edit.setText(shown);
        const int size = int(shown.size());
        for (const SegmentQuery query : queries) {
            for (const QAccessible::TextBoundaryType boundary : boundaries) {
                // Runs from one before the text to one past its end, so an empty text is asked at
                // -1, 0 and 1.
                for (int offset = -1; offset <= size + 1; ++offset) {
                    // No valid answer is -2, so a query that leaves start or end untouched fails
                    // the range check.
                    int start = -2, end = -2;
                    // The pointers name functions of the base class, but they are virtual, so the
                    // call still reaches the box's own version.
                    const QString segment = (text->*query)(offset, boundary, &start, &end);
                    const QByteArray where = QStringLiteral("text %1, offset %2, boundary %3")
                                                 .arg(shown)
                                                 .arg(offset)
                                                 .arg(int(boundary))
                                                 .toUtf8();
                    QVERIFY2(0 <= start && start <= end && end <= size, where);
                    QVERIFY2(segment == shown.mid(start, end - start), where);
                }
            }
        }
    }
    // The box still edits.
    edit.setText(QString());
    playKeyScript(&edit, {"1", "5", "End"});
    QCOMPARE(edit.text(), "15");
}

// The offsets -1 and 5 lie outside the four characters and must get the same answer as those
// inside: no attributes, in one run from 0 to 4.
void TestTVrNumEdit::attributesAreOneRunOverTheWholeText()
{
    TVrNumEdit edit;
    edit.setText(QStringLiteral("2200"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    for (const int offset : {-1, 0, 2, 4, 5}) {
        int start = -2, end = -2;
        QVERIFY(text->attributes(offset, &start, &end).isEmpty());
        QCOMPARE(start, 0);
        QCOMPARE(end, 4);
    }
}

void TestTVrNumEdit::screenReaderTextSegments_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("query");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<int>("start");

    // The values index the table of queries in screenReaderTextSegments, so both must keep the
    // same order: before is 0, at is 1, after is 2.
    enum { before, at, after };
    // clang-format off
    QTest::newRow("the word at the end of 15 is 15")       << "15"   << int(at)     << QAccessible::WordBoundary << 2 << "15"   << 0;
    QTest::newRow("the word at the end of 2200 is 2200")   << "2200" << int(at)     << QAccessible::WordBoundary << 4 << "2200" << 0;
    QTest::newRow("the sign of -15 is a word of its own")  << "-15"  << int(at)     << QAccessible::WordBoundary << 0 << "-"    << 0;
    // The word at offset 0 is the minus, which ends at 1, so the next word is 15 and starts there.
    QTest::newRow("the digits follow the sign")            << "-15"  << int(after)  << QAccessible::WordBoundary << 0 << "15"   << 1;
    // Offset 3 is the end of the text. The empty segment must still have a place, and it lies at
    // the end and not at 0.
    QTest::newRow("nothing follows the last word")         << "-15"  << int(after)  << QAccessible::WordBoundary << 3 << ""     << 3;
    QTest::newRow("no character at the end")               << "15"   << int(at)     << QAccessible::CharBoundary << 2 << ""     << 2;
    QTest::newRow("the character before the end")          << "15"   << int(before) << QAccessible::CharBoundary << 2 << "5"    << 1;
    // An offset of -1 means the length of the text, here 2, so the answer is the same as in the
    // row above.
    QTest::newRow("minus one is the end of the text")      << "15"   << int(before) << QAccessible::CharBoundary << -1 << "5"   << 1;
    QTest::newRow("the line is the whole text")            << "-15"  << int(at)     << QAccessible::LineBoundary << 1 << "-15"  << 0;
    QTest::newRow("nothing before the first line")         << "-15"  << int(before) << QAccessible::LineBoundary << 1 << ""     << 0;
    // clang-format on
}

void TestTVrNumEdit::screenReaderTextSegments()
{
    QFETCH(QString, shown);
    QFETCH(int, query);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    QFETCH(QString, segment);
    QFETCH(int, start);

    const SegmentQuery queries[]
        = {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
           &QAccessibleTextInterface::textAfterOffset};
    TVrNumEdit edit;
    edit.setText(shown);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    int foundStart = -1, foundEnd = -1;
    QCOMPARE((text->*queries[query])(offset, boundary, &foundStart, &foundEnd), segment);
    QCOMPARE(foundStart, start);
    // The end needs no column, as it follows from the start and the segment: for the 15 in -15 it
    // is 1 + 2 = 3.
    QCOMPARE(foundEnd, start + int(segment.size()));
}

// Written out in place of QTEST_MAIN, which would create a plain QApplication and leave
// recordingHandler with a wrong cast. The result of qExec becomes the exit code, so a failed test
// makes the program fail.
int main(int argc, char *argv[])
{
    RecordingHandler application(argc, argv);
    // Qt's own texts in the user's language, as the program loads them, for the menu's test.
    QTranslator qtTranslation;
    // load gives false when there is no translation for the system's language, and Qt's texts then
    // stay English. The translator is declared after the application, so it is destroyed first,
    // while the application it was installed in still exists.
    if (qtTranslation.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTranslation);
    TestTVrNumEdit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tvrnumedit.moc"
