#include "controls/tvrnumedit.h"
#include "keyscript.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include <QLabel>
#include <QTest>

class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyWithZeros();
    void keystrokes_data();
    void keystrokes();
    void ratingOutOfRangeLeavesTheCaptions();
};

namespace {

// The captions of RxLabel6, RxLabel7 and RxLabel8: teams of two, three and five.
QString captions(const TForm1 &form)
{
    return form.RxLabel6->text() + ' ' + form.RxLabel7->text() + ' ' + form.RxLabel8->text();
}

QString notANumber(const QString &text)
{
    return "'" + text + "' is not a valid floating point value.";
}

} // namespace

void TestTForm1::startsEmptyWithZeros()
{
    TForm1 form;
    QCOMPARE(form.VrNumEdit1->text(), "");
    QCOMPARE(captions(form), "0 0 0");
    QCOMPARE(form.VrNumEdit1->maxTypedLength(), 4);
    QCOMPARE(form.VrNumEdit1->maxValue(), 9999.0);
}

void TestTForm1::keystrokes_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("errors");

    const QStringList none;
    QTest::newRow("typing 1 5 0 0 gives 1500")
        << QStringList {"1", "5", "0", "0"} << "1500" << 4 << "261 303 344" << none;
    QTest::newRow("a fifth digit is refused")
        << QStringList {"1", "5", "0", "0", "7"} << "1500" << 4 << "261 303 344" << none;
    QTest::newRow("zero refused in the empty box")
        << QStringList {"0"} << "" << 0 << "0 0 0" << none;
    QTest::newRow("zero accepted in front of 5")
        << QStringList {"5", "Home", "0"} << "05" << 1 << "11 13 15" << none;
    QTest::newRow("zero over the whole of 25 leaves 0")
        << QStringList {"2", "5", "SelectAll", "0"} << "0" << 1 << "0 0 0" << none;
    QTest::newRow("backspace until empty shows zeros")
        << QStringList {"1", "2", "Backspace", "Backspace"} << "" << 0 << "0 0 0" << none;
    QTest::newRow("minus after 12 keeps the caret after the 2")
        << QStringList {"1", "2", "-"} << "-12" << 3 << "9 10 11" << none;
    QTest::newRow("minus twice gives 12 again")
        << QStringList {"1", "2", "-", "-"} << "12" << 2 << "13 15 17" << none;
    QTest::newRow("minus between the digits keeps the caret beside the 1")
        << QStringList {"1", "2", "Left", "-"} << "-12" << 2 << "9 10 11" << none;
    QTest::newRow("minus on 9999 makes five characters")
        << QStringList {"9", "9", "9", "9", "-"} << "-9999" << 5 << "-1661 -1923 -2186" << none;
    QTest::newRow("no digit after -9999") << QStringList {"9", "9", "9", "9", "-", "1"} << "-9999"
                                          << 5 << "-1661 -1923 -2186" << none;
    QTest::newRow("zero refused while negative")
        << QStringList {"5", "-", "0"} << "-5" << 2 << "10 11 13" << none;
    QTest::newRow("50 then minus gives -50")
        << QStringList {"5", "0", "-"} << "-50" << 3 << "2 3 3" << none;
    QTest::newRow("keys that are not allowed change nothing")
        << QStringList {"7", "a", " ", "Enter", "Esc", ".", "Ctrl+V", "Ctrl+Z", "Ctrl+C"} << "7"
        << 1 << "12 14 16" << none;
    QTest::newRow("minus in the empty box is an error")
        << QStringList {"-"} << "-" << 1 << "0 0 0" << QStringList {notANumber("-")};
    QTest::newRow("digit after a lone minus is an error and dropped")
        << QStringList {"-", "4"} << "-" << 1 << "0 0 0"
        << QStringList {notANumber("-"), notANumber("-")};
    QTest::newRow("minus again empties the box")
        << QStringList {"-", "-"} << "" << 0 << "0 0 0" << QStringList {notANumber("-")};
    QTest::newRow("last good result stays when a paste is no number")
        << QStringList {"7", "Paste:-"} << "7-" << 2 << "12 14 16"
        << QStringList {notANumber("7-")};
    QTest::newRow("pasted 1e3 reads 1000")
        << QStringList {"Paste:1e3"} << "1e3" << 3 << "178 206 234" << none;
    QTest::newRow("pasted 7 with blanks reads 7")
        << QStringList {"Paste: 7 "} << " 7 " << 3 << "12 14 16" << none;
    QTest::newRow("pasted abc is an error and stays")
        << QStringList {"2", "5", "SelectAll", "Paste:abc"} << "abc" << 3 << "15 17 20"
        << QStringList {notANumber("abc")};
    QTest::newRow("every typed key on abc is an error")
        << QStringList {"Paste:abc", "1", "Backspace", "x"} << "abc" << 3 << "0 0 0"
        << QStringList {notANumber("abc"), notANumber("abc"), notANumber("abc"), notANumber("abc")};
    QTest::newRow("minus on abc prepends a sign and fails again")
        << QStringList {"Paste:abc", "-"} << "-abc" << 4 << "0 0 0"
        << QStringList {notANumber("abc"), notANumber("-abc")};
    QTest::newRow("delete still edits abc back to a number")
        << QStringList {"Paste:abc", "Home", "Delete", "Delete", "Delete", "3"} << "3" << 1
        << "11 13 15" << QStringList {notANumber("abc"), notANumber("bc"), notANumber("c")};
    QTest::newRow("misplaced minus is kept and reported")
        << QStringList {"Paste:1-2", "-"} << "1-2" << 3 << "0 0 0"
        << QStringList {notANumber("1-2"), notANumber("1-2")};
    QTest::newRow("exponent form uses the separator")
        << QStringList {"Paste:1e17", "Home", "-"} << "-1e17" << 1 << "-1.672E16 -1.936E16 -2.2E16"
        << none;
    QTest::newRow("context menu undo recomputes")
        << QStringList {"2", "5", "Paste:0", "Menu:Undo"} << "25" << 2 << "15 17 20" << none;
    QTest::newRow("after an error the next change is processed normally")
        << QStringList {"-", "-", "2"} << "2" << 1 << "11 13 14" << QStringList {notANumber("-")};
}

void TestTForm1::keystrokes()
{
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, shown);
    QFETCH(QStringList, errors);

    TForm1 form;
    recordingApplication()->takeErrorBoxes();
    playKeyScript(form.VrNumEdit1, script);
    QCOMPARE(form.VrNumEdit1->text(), text);
    QCOMPARE(form.VrNumEdit1->cursorPosition(), caret);
    QCOMPARE(captions(form), shown);
    QCOMPARE(recordingApplication()->takeErrorBoxes(), errors);
}

void TestTForm1::ratingOutOfRangeLeavesTheCaptions()
{
    TForm1 form;
    recordingApplication()->takeErrorBoxes();
    playKeyScript(form.VrNumEdit1, {"7", "SelectAll", "Paste:9e99", "Home", "-"});
    QCOMPARE(form.VrNumEdit1->text(), "-9e99");
    QCOMPARE(captions(form), "1148 1329 1511");
    QCOMPARE(recordingApplication()->takeErrorBoxes(),
             QStringList {"Invalid floating point operation."});
}

RECORDING_TEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
