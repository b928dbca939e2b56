#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "keyscript.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include "controls/timage.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyWithZeros();
    void isAFixedSizeWindowWithoutMaximise();
    void focusStartsInTheRatingBox();
    void parchmentShowsAroundTheLogo();
    void resultIsCentredInItsBox_data();
    void resultIsCentredInItsBox();
    void redShadowSitsLeftAndBelowTheDigits();
    void screenReaderReadsCaptionsAndTeams();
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
    return QString::fromUtf8("'\u2068") + text
        + QString::fromUtf8("\u2069' is not a valid floating point value.");
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 160 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 160 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The smallest rectangle holding every pixel of the image that passes the test.
template<typename Test> QRect boundsOf(const QImage &image, Test test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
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

void TestTForm1::isAFixedSizeWindowWithoutMaximise()
{
    TForm1 form;
    QCOMPARE(form.windowTitle(), "Tessilor");
    QCOMPARE(form.size(), QSize(380, 383));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.Image1->geometry(), form.rect());
}

void TestTForm1::focusStartsInTheRatingBox()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.VrNumEdit1);
    QVERIFY(form.VrNumEdit1->hasFocus());
    // The only control that takes the focus: Tab leaves it where it is.
    QTest::keyClick(form.VrNumEdit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.VrNumEdit1);
}

void TestTForm1::parchmentShowsAroundTheLogo()
{
    TForm1 form;
    const QImage window = form.grab().toImage();
    const QRect logo = form.Image2->geometry();
    QCOMPARE(logo, QRect(60, 5, 262, 106));
    for (const QPoint corner :
         {logo.topLeft(), logo.topRight(), logo.bottomLeft(), logo.bottomRight()}) {
        const QPoint inside = corner
            + QPoint(corner.x() == logo.left() ? 2 : -2, corner.y() == logo.top() ? 2 : -2);
        QVERIFY2(!isWhite(window.pixel(inside)),
                 qPrintable(QString("white at %1,%2").arg(inside.x()).arg(inside.y())));
    }
    QVERIFY(boundsOf(window.copy(logo), isWhite).isEmpty());
}

void TestTForm1::resultIsCentredInItsBox_data()
{
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one digit") << ""
                               << "0";
    QTest::newRow("three digits") << "1500"
                                  << "344";
    QTest::newRow("four digits") << "3901"
                                 << "1511";
}

void TestTForm1::resultIsCentredInItsBox()
{
    QFETCH(QString, rating);
    QFETCH(QString, caption);
    TForm1 form;
    for (const QChar digit : rating)
        QTest::keyClick(form.VrNumEdit1, digit.toLatin1());
    QCOMPARE(form.RxLabel8->text(), caption);

    const QRect box = form.RxLabel8->geometry();
    const QRect digits = boundsOf(form.grab(box).toImage(), isBlue);
    QVERIFY(!digits.isEmpty());
    const int leftGap = digits.left();
    const int rightGap = box.width() - 1 - digits.right();
    QVERIFY2(std::abs(leftGap - rightGap) <= 2,
             qPrintable(QString("gaps %1 and %2").arg(leftGap).arg(rightGap)));
}

void TestTForm1::redShadowSitsLeftAndBelowTheDigits()
{
    TForm1 form;
    const QImage label = form.grab(form.RxLabel6->geometry()).toImage();
    const QRect digits = boundsOf(label, isBlue);
    const QRect shadow = boundsOf(label, isRed);
    QVERIFY(!digits.isEmpty());
    QCOMPARE(shadow.left(), digits.left() - 1);
    QCOMPARE(shadow.bottom(), digits.bottom() + 1);
    QVERIFY(shadow.right() < digits.right());
    QVERIFY(shadow.top() > digits.top());
}

void TestTForm1::screenReaderReadsCaptionsAndTeams()
{
    TForm1 form;
    playKeyScript(form.VrNumEdit1, {"1", "5", "0", "0"});
    const struct
    {
        QLabel *label;
        const char *caption;
        const char *team;
    } rows[] = {{form.RxLabel6, "261", "2 v 2"},
                {form.RxLabel7, "303", "3 v 3"},
                {form.RxLabel8, "344", "5 v 5"}};
    for (const auto &row : rows) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(row.label);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), row.caption);
        QCOMPARE(accessible->text(QAccessible::Description), row.team);
    }
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.VrNumEdit1);
    QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8("Введите Ваш рейтинг"));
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
    QTest::newRow("an input method's text is typed one character at a time")
        << QStringList {"Commit:00123-@"} << "-123" << 4 << "-10 -11 -13" << none;
    // Windows binds Alt+Backspace to Undo; elsewhere it does nothing in this box.
    const bool altBackspaceUndoes = QKeySequence::keyBindings(QKeySequence::Undo)
                                        .contains(QKeySequence(Qt::AltModifier | Qt::Key_Backspace));
    QTest::newRow("alt+backspace undoes or does nothing, never deletes")
        << QStringList {"Paste:-1e9", "Alt+Backspace"} << (altBackspaceUndoes ? "" : "-1e9")
        << (altBackspaceUndoes ? 0 : 4)
        << (altBackspaceUndoes ? "0 0 0" : "-167199986 -193599986 -219999986") << none;
    QTest::newRow("a screen reader's write obeys the length limit")
        << QStringList {"7", "Screen reader:123456789"} << "7" << 1 << "12 14 16" << none;
    QTest::newRow("a screen reader's write is read like a paste")
        << QStringList {"Screen reader:abc"} << "abc" << 3 << "0 0 0"
        << QStringList {notANumber("abc")};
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
