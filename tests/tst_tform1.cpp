/*
 * Drives the real TForm1 and checks what a user can see, hear or type in it: geometry, drawn
 * pixels, accessible texts and the outcome of key scripts. The drawing tests grab the window into
 * an image and measure coloured pixels with the small colour predicates and boundsOf, so they
 * judge the painted result and not just properties. The typing tests play a script into the rating
 * box, then compare its text, the result captions and the recorded error boxes. That recording is
 * shared by the whole program, so a test that checks errors empties it before its script runs.
 */
#include "controls/trxlabel.h"
#include "controls/tvrnumedit.h"
#include "formcaptions.h"
#include "keyscript.h"
#include "recordingapplication.h"
#include "ui/tform1.h"

#include "controls/timage.h"

#include "support/isolatedtext.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QTest>

// Each test builds its own TForm1, so no text, undo step or caption carries over from one test or
// row to the next. A slot ending in _data runs before its namesake and fills the rows; QFETCH then
// reads the columns by name, so the names and types in both must match.
class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyWithZeros();
    void isAFixedSizeWindowWithoutMaximise();
    void focusStartsInTheRatingBox();
    void parchmentShowsAroundTheLogo();
    void picturesAreDrawnForTheScreensScale();
    void resultIsCentredInItsBox_data();
    void resultIsCentredInItsBox();
    void redShadowSitsLeftAndBelowTheDigits();
    void shadowedTextStandsWhereAPlainLabelPutsIt();
    void everyResultIsShownWhole_data();
    void everyResultIsShownWhole();
    void promptEndsBeforeTheRatingBox();
    void centresInTheAvailableAreaWithTheTitleBarShown_data();
    void centresInTheAvailableAreaWithTheTitleBarShown();
    void keepsThePlaceTheUserMovedItTo();
    void screenReaderReadsCaptionsAndTeams();
    void rightToLeftDesktopLeavesTheWindowAsDesigned();
    void keystrokes_data();
    void keystrokes();
    void sharedKeyScripts_data();
    void sharedKeyScripts();
    void ratingOutOfRangeLeavesTheCaptions();
};

namespace {

// The error sentence expected for a text that does not read as a number. The text stands between
// U+2068 and U+2069, the marks that isolate its writing direction, and these invisible characters
// take part in the comparison.
QString notANumber(const QString &text)
{
    return QString::fromUtf8("'\u2068") + text
        + QString::fromUtf8("\u2069' is not a valid floating point value.");
}

// Near white counts as white: all three channels must be 246 or more, so a slightly tinted pixel
// still passes but a cream one such as (250, 240, 220) does not.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

// Takes only the solid part of the digits. A pixel blended half with white, about (128, 128, 255),
// fails the limits on red and green, so bounds found with this test may leave out soft edges.
bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 160 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

// The prompt's navy, edges included.
bool isNavy(QRgb pixel)
{
    // The lower limit on blue lets in navy (0, 0, 128), which isBlue refuses because it wants more
    // than 160.
    return qBlue(pixel) > 90 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

bool isRed(QRgb pixel)
{
    // Mirrors isBlue, so no pixel can pass both tests and the digits and their shadow can be
    // measured apart in one image.
    return qRed(pixel) > 160 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// Any trace of the blue digits or their red shadow on the parchment, edges included.
bool isInk(QRgb pixel)
{
    // Compares channels with each other and not with fixed levels, so faint edges count. A pale
    // blue (180, 170, 230) is ink because blue leads by 50, while a tan (220, 190, 140) is not, as
    // red leads by only 30.
    const int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
    return blue - std::max(red, green) > 40 || red - std::max(green, blue) > 60;
}

// The smallest rectangle holding every pixel of the image that passes the test.
template<typename Test> QRect boundsOf(const QImage &image, Test test)
{
    // Starts as a null rectangle, and uniting with a null rectangle yields the other one, so the
    // first hit sets the bounds. If no pixel passes, the result stays empty, which callers must
    // check before they trust its edges. The right and bottom edges are inclusive: they name the
    // last column and row that hold a hit.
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
    // Four characters at most, and MaxValue clamps nothing: 1e4 reads as 10000.
    playKeyScript(form.VrNumEdit1, {"Paste:12345"});
    QCOMPARE(form.VrNumEdit1->text(), "1234");
    // The box is full after the first paste, so without SelectAll nothing of the second would fit;
    // the selection makes room for it.
    playKeyScript(form.VrNumEdit1, {"SelectAll", "Paste:1e4"});
    QCOMPARE(form.VrNumEdit1->text(), "1e4");
    QCOMPARE(form.VrNumEdit1->Value(), 10000.0);
}

void TestTForm1::isAFixedSizeWindowWithoutMaximise()
{
    TForm1 form;
    QCOMPARE(form.windowTitle(), "Tessilor");
    QCOMPARE(form.size(), QSize(380, 383));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.Image1->geometry(), form.rect());
    // Full screen, as a window manager's key would ask, is refused as maximising is.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setWindowState(Qt::WindowFullScreen);
    QVERIFY(!form.isFullScreen());
    QCOMPARE(form.size(), QSize(380, 383));
}

void TestTForm1::focusStartsInTheRatingBox()
{
    TForm1 form;
    form.show();
    // A widget has the application's focus only while its window is active, so the test must wait
    // for activation before it asks for the focus widget.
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
        // Steps two pixels inwards from each corner. The right and bottom edges of a QRect are
        // inclusive, so the top right corner is (321, 5) and the pixel looked at is (319, 7).
        const QPoint inside = corner
            + QPoint(corner.x() == logo.left() ? 2 : -2, corner.y() == logo.top() ? 2 : -2);
        QVERIFY2(!isWhite(window.pixel(inside)),
                 qPrintable(QString("white at %1,%2").arg(inside.x()).arg(inside.y())));
    }
    // The corners come first because their message names the place; this check then covers the
    // whole logo area, where one white pixel is enough to fail.
    QVERIFY(boundsOf(window.copy(logo), isWhite).isEmpty());
}

// Run at scale 2 (see tests/CMakeLists.txt): the pictures come from art drawn at twice the
// size, so they are not each pixel doubled, which would leave every 2x2 block one colour.
void TestTForm1::picturesAreDrawnForTheScreensScale()
{
    TForm1 form;
    const QPixmap window = form.grab();
    if (window.devicePixelRatio() < 2)
        QSKIP("needs a screen scaled by 2");
    const QImage shown = window.toImage();
    for (TImage *picture : {form.Image1, form.Image2, form.Image3, form.Image4}) {
        // Geometry is in logical units but the grabbed image is in device pixels, so position and
        // size are both doubled. The area then starts on even coordinates, which lines the 2x2
        // blocks up with the pixels that doubling would have produced.
        const QRect area(picture->geometry().topLeft() * 2, picture->geometry().size() * 2);
        int mixedBlocks = 0;
        for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
            for (int x = area.left(); x + 1 <= area.right(); x += 2) {
                const QRgb corner = shown.pixel(x, y);
                if (shown.pixel(x + 1, y) != corner || shown.pixel(x, y + 1) != corner
                    || shown.pixel(x + 1, y + 1) != corner)
                    ++mixedBlocks;
            }
        }
        // At least about a tenth of the blocks must be mixed, since flat areas of a picture are
        // rightly uniform even in fine art. For the logo, 524 by 212 device pixels make 27772
        // blocks, so more than 2777 must hold differing colours.
        QVERIFY2(mixedBlocks > area.width() * area.height() / 4 / 10,
                 qPrintable(QString("the picture at %1,%2 is pixel-doubled")
                                .arg(picture->x())
                                .arg(picture->y())));
    }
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
    // Checked before measuring, so that a wrong number is reported as such and not as a centring
    // error.
    QCOMPARE(form.RxLabel8->text(), caption);

    const QRect box = form.RxLabel8->geometry();
    const QRect digits = boundsOf(form.grab(box).toImage(), isBlue);
    QVERIFY(!digits.isEmpty());
    const int leftGap = digits.left();
    // Since right() is the last blue column, one more is taken off the width: in a box 100 wide
    // with digits in columns 30 to 69, both gaps are 30. A difference of up to 2 is allowed,
    // because a glyph's own side spacing need not be even.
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
    // The shadow is the same text moved one pixel left and one down, so it sticks out by exactly
    // one pixel on those two sides. On the right and at the top the digits must reach further,
    // which would fail if the shadow were moved the other way.
    QCOMPARE(shadow.left(), digits.left() - 1);
    QCOMPARE(shadow.bottom(), digits.bottom() + 1);
    QVERIFY(shadow.right() < digits.right());
    QVERIFY(shadow.top() > digits.top());
}

// The shadow moves; the text itself stays where a plain label would draw it.
void TestTForm1::shadowedTextStandsWhereAPlainLabelPutsIt()
{
    TForm1 form;
    QLabel plain(form.RxLabel2->text());
    // Takes the font the label really draws with, which may be smaller than the one set on it;
    // with the set font the two texts could differ in size and their corners would not be
    // comparable.
    plain.setFont(form.RxLabel2->shownFont());
    plain.setAlignment(form.RxLabel2->alignment());
    plain.resize(form.RxLabel2->size());
    // Where a shrunken prompt stands on its line.
    const QRectF area = form.RxLabel2->captionRect(form.RxLabel2->shownFont());
    plain.setContentsMargins(0, qRound(area.top()), 0, 0);
    QPalette palette = plain.palette();
    palette.setColor(QPalette::WindowText, form.RxLabel2->palette().color(QPalette::WindowText));
    palette.setColor(QPalette::Window, Qt::white);
    plain.setPalette(palette);
    plain.setAutoFillBackground(true);
    const QRect shadowed = boundsOf(form.grab(form.RxLabel2->geometry()).toImage(), isNavy);
    const QRect expected = boundsOf(plain.grab().toImage(), isNavy);
    QVERIFY(!expected.isEmpty());
    // Only the top left corner is compared, as the question is where the text starts and not how
    // its far edges blend with two different backgrounds.
    QCOMPARE(shadowed.topLeft(), expected.topLeft());
}

void TestTForm1::everyResultIsShownWhole_data()
{
    QTest::addColumn<QStringList>("script");
    // clang-format off
    QTest::newRow("four digits")    << QStringList {"3", "9", "0", "1"};
    // Typing stops at four characters, but the minus is put in front regardless and makes a fifth,
    // giving results as long as -1661, -1923 and -2186.
    QTest::newRow("typed -9999")    << QStringList {"9", "9", "9", "9", "-"};
    // Four characters in the box give the ten-character result -167199989.
    QTest::newRow("pasted -1e9")    << QStringList {"Paste:-1e9"};
    // The minus makes the text -4e19, which is too long to paste in one go.
    QTest::newRow("exponent texts") << QStringList {"Paste:4e19", "Home", "-"};
    // clang-format on
}

// Where the ink of a result and its shadow would fall, in the box's coordinates, if it
// were drawn in a font with nothing to clip it.
QRect unclippedInk(const TRxLabel &label, const QFont &font)
{
    // A margin as wide as the label on every side gives overhanging ink somewhere to land: a 100
    // by 40 label gets a 300 by 240 canvas with its box at (100, 100).
    const int margin = label.width();
    QImage canvas(label.size() + 2 * QSize(margin, margin), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QRectF box = label.captionRect(font).translated(margin, margin);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::blue);
    painter.drawText(box, int(label.alignment()), label.text());
    // Red goes on top of blue here, which does not matter: isInk accepts both colours and only the
    // outer bounds are used.
    painter.setPen(Qt::red);
    painter.drawText(box.translated(-1, 1), int(label.alignment()), label.text());
    painter.end();
    // Moves the bounds back into the label's own coordinates, where a negative left or top means
    // ink outside the box.
    return boundsOf(canvas, isInk).translated(-margin, -margin);
}

// Each result's ink, shadow included, is the whole of what it would draw with nothing to
// clip it, inside its box, and at the design's 40 px unless a pixel more would not fit.
void TestTForm1::everyResultIsShownWhole()
{
    QFETCH(QStringList, script);
    TForm1 form;
    recordingApplication()->takeErrorBoxes();
    playKeyScript(form.VrNumEdit1, script);
    // A script that raised an error would leave older captions standing, and the test would then
    // measure the wrong texts.
    QCOMPARE(recordingApplication()->takeErrorBoxes(), QStringList());
    const QImage window = form.grab().toImage();
    for (TRxLabel *label : {form.RxLabel6, form.RxLabel7, form.RxLabel8}) {
        const QString what = label->text() + " in the box at " + QString::number(label->y());
        const QRect box(QPoint(0, 0), label->size());
        const QFont shown = label->shownFont();
        const QRect whole = unclippedInk(*label, shown);
        QVERIFY2(box.contains(whole), qPrintable(what + " does not fit"));
        // The parchment under the window's text changes which edge pixels count as ink.
        const QRect ink = boundsOf(window.copy(label->geometry()), isInk);
        // Each rectangle, grown by one pixel, must hold the other. The first half catches ink that
        // was cut off, the second ink that should not be there; an edge may differ by one pixel
        // but not by two.
        QVERIFY2(ink.adjusted(-1, -1, 1, 1).contains(whole)
                     && whole.adjusted(-1, -1, 1, 1).contains(ink),
                 qPrintable(what + " is cut"));
        QVERIFY(shown.pixelSize() <= 40);
        if (shown.pixelSize() < 40) {
            // Drawn smaller, it stays level with its row of the team picture.
            QVERIFY2(std::abs(ink.center().y() - box.center().y()) <= 3,
                     qPrintable(what + " leaves its row"));
            QFont larger = shown;
            larger.setPixelSize(shown.pixelSize() + 1);
            // The box is narrowed by a pixel on each side, so a larger font that would only just
            // touch the edge does not count as fitting. Without that slack a difference in
            // rounding could fail the test.
            QVERIFY2(!box.adjusted(1, 1, -1, -1).contains(unclippedInk(*label, larger)),
                     qPrintable(what + " could be drawn larger"));
        }
    }
}

void TestTForm1::promptEndsBeforeTheRatingBox()
{
    TForm1 form;
    const QRect prompt = form.RxLabel2->geometry();
    QVERIFY(prompt.right() < form.VrNumEdit1->geometry().left());
    const QRect ink = boundsOf(form.grab(prompt).toImage(), isNavy);
    QVERIFY(!ink.isEmpty());
    // Column width - 1 is the label's last one. Ink that reaches it may go on beyond the label, so
    // at least one clear column is required.
    QVERIFY2(ink.right() < prompt.width() - 1, "the prompt's last character is cut");
    // A label sized to its text has room for it at its own size, shadow included.
    QCOMPARE(form.RxLabel9->shownFont(), form.RxLabel9->font());
}

void TestTForm1::centresInTheAvailableAreaWithTheTitleBarShown_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    // clang-format off
    QTest::newRow("middle of the whole screen")   << QRect(0, 0, 382, 412) << QRect(0, 0, 1024, 768)  << QPoint(321, 178);
    // The offset of the available area is added after halving: 40 + (728 - 412) / 2 = 198.
    QTest::newRow("below a top panel")            << QRect(0, 0, 382, 412) << QRect(0, 40, 1366, 728) << QPoint(492, 198);
    // Halving would give 40 + (728 - 824) / 2 = -8 and hide the title bar, so the top is held at
    // the area's own edge, 40. Across, the window still fits and is centred at 301.
    QTest::newRow("taller than the room")         << QRect(0, 0, 764, 824) << QRect(0, 40, 1366, 728) << QPoint(301, 40);
    QTest::newRow("larger than a small screen")   << QRect(0, 0, 764, 824) << QRect(0, 0, 400, 300)   << QPoint(0, 0);
    // clang-format on
}

void TestTForm1::centresInTheAvailableAreaWithTheTitleBarShown()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    // The calculation needs only the two rectangles, so no window is built and the rows hold on
    // any screen.
    QCOMPARE(TForm1::centredPosition(frame, available), topLeft);
}

void TestTForm1::keepsThePlaceTheUserMovedItTo()
{
    TForm1 form;
    form.show();
    // Moved after showing but before the wait, so that a centring step run later, while the window
    // becomes active, would overwrite the place and be caught.
    form.move(40, 40);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.pos(), QPoint(40, 40));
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
        // The team name must also be reachable as a label related to the result, and there must be
        // exactly one, because front() below reads the first entry.
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), row.team);
    }
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.VrNumEdit1);
    QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8("Введите Ваш рейтинг"));
    // The results without leaving the box, kept current.
    QCOMPARE(box->text(QAccessible::Description), "2 v 2: 261, 3 v 3: 303, 5 v 5: 344");
    playKeyScript(form.VrNumEdit1, {"-"});
    QCOMPARE(box->text(QAccessible::Description), "2 v 2: -240, 3 v 3: -278, 5 v 5: -316");

    QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
    for (TImage *named : {form.Image2, form.Image3}) {
        QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(named);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QVERIFY(!picture->text(QAccessible::Name).isEmpty());
    }
}

// Qt's translation for a right-to-left language turns the whole application right to left;
// the window, its numbers and its captions must not follow.
void TestTForm1::rightToLeftDesktopLeavesTheWindowAsDesigned()
{
    // Builds a new window on each call, so the second is constructed, typed into and painted
    // wholly under the right-to-left setting.
    const auto drawn = [] {
        TForm1 form;
        playKeyScript(form.VrNumEdit1, {"9", "9", "9", "-"});
        return form.grab().toImage();
    };
    const QImage leftToRight = drawn();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = drawn();
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // the following tests would run right to left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(rightToLeft, leftToRight);
}

void TestTForm1::keystrokes_data()
{
    // Each row gives the script and the state after its last step; errors lists every box the
    // script raised, in order.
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
    // A zero is refused while the rating is below 1, and an empty box reads as 0.
    QTest::newRow("zero refused in the empty box")
        << QStringList {"0"} << "" << 0 << "0 0 0" << none;
    // The rating is 5 when the zero arrives, so it is let in, and 05 still reads as 5.
    QTest::newRow("zero accepted in front of 5")
        << QStringList {"5", "Home", "0"} << "05" << 1 << "11 13 15" << none;
    // The check looks at the rating before the key acts: 25 is not below 1, so the zero may
    // replace the selection even though it leaves 0.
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
    // One error and not two: once the changed text fails to convert, handling of that key ends.
    QTest::newRow("minus in the empty box is an error")
        << QStringList {"-"} << "-" << 1 << "0 0 0" << QStringList {notANumber("-")};
    // The second error comes from reading the lone minus before the digit is inserted, and that
    // failure is what drops the 4.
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
    // One error for the paste and one for each of the three keys. Even x, which is not an allowed
    // key, has the rating read and so reports the text again.
    QTest::newRow("every typed key on abc is an error")
        << QStringList {"Paste:abc", "1", "Backspace", "x"} << "abc" << 3 << "0 0 0"
        << QStringList {notANumber("abc"), notANumber("abc"), notANumber("abc"), notANumber("abc")};
    QTest::newRow("minus on abc prepends a sign and fails again")
        << QStringList {"Paste:abc", "-"} << "-abc" << 4 << "0 0 0"
        << QStringList {notANumber("abc"), notANumber("-abc")};
    // Delete does not pass through the check of typed keys, so it still works on a text that is no
    // number. Each removal reports what remains, except the last, as an empty box reads as 0.
    QTest::newRow("delete still edits abc back to a number")
        << QStringList {"Paste:abc", "Home", "Delete", "Delete", "Delete", "3"} << "3" << 1
        << "11 13 15" << QStringList {notANumber("abc"), notANumber("bc"), notANumber("c")};
    // The minus is not in front, so there is none to take off, and since the text already holds
    // one, none is added. The text stays, but reading it reports the error again.
    QTest::newRow("misplaced minus is kept and reported")
        << QStringList {"Paste:1-2", "-"} << "1-2" << 3 << "0 0 0"
        << QStringList {notANumber("1-2"), notANumber("1-2")};
    QTest::newRow("exponent form uses the separator")
        << QStringList {"Paste:1e17", "Home", "-"} << "-1e17" << 1 << "-1.672E16 -1.936E16 -2.2E16"
        << none;
    QTest::newRow("context menu undo recomputes")
        << QStringList {"2", "5", "Paste:0", "Menu:Undo"} << "25" << 2 << "15 17 20" << none;
    // Both zeros are refused in the empty box, 123 goes in, the minus turns it into -123 and the @
    // is dropped.
    QTest::newRow("an input method's text is typed one character at a time")
        << QStringList {"Commit:00123-@"} << "-123" << 4 << "-10 -11 -13" << none;
    // Only the 1 is tried, hence one error after the paste's own; trying all three digits would
    // give four in total.
    QTest::newRow("an input method's text stops at the first character that fails")
        << QStringList {"Paste:abc", "Commit:123"} << "abc" << 3 << "0 0 0"
        << QStringList {notANumber("abc"), notANumber("abc")};
    // Windows binds Alt+Backspace to Undo; elsewhere it does nothing in this box.
    const bool altBackspaceUndoes
        = QKeySequence::keyBindings(QKeySequence::Undo)
              .contains(QKeySequence(Qt::AltModifier | Qt::Key_Backspace));
    QTest::newRow("alt+backspace undoes or does nothing, never deletes")
        << QStringList {"Paste:-1e9", "Alt+Backspace"} << (altBackspaceUndoes ? "" : "-1e9")
        << (altBackspaceUndoes ? 0 : 4)
        << (altBackspaceUndoes ? "0 0 0" : "-167199989 -193599988 -219999986") << none;
    QTest::newRow("a Backspace that types no character does not edit")
        << QStringList {"Paste:-1e9", "Meta+Backspace"} << "-1e9" << 4
        << "-167199989 -193599988 -219999986" << none;
    QTest::newRow("a screen reader's write keeps what fits")
        << QStringList {"7", "Screen reader:123456789"} << "1234" << 4 << "217 251 285" << none;
    QTest::newRow("a paste of 12abc keeps 12ab, which is no number")
        << QStringList {"Paste:12abc"} << "12ab" << 4 << "0 0 0"
        << QStringList {notANumber("12ab")};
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
    // Drops boxes recorded before this row, so that the last comparison sees only those of its own
    // script.
    recordingApplication()->takeErrorBoxes();
    playKeyScript(form.VrNumEdit1, script);
    QCOMPARE(form.VrNumEdit1->text(), text);
    QCOMPARE(form.VrNumEdit1->cursorPosition(), caret);
    QCOMPARE(captions(form), shown);
    QCOMPARE(recordingApplication()->takeErrorBoxes(), errors);
}

// The table every front end plays, the web page's too.
void TestTForm1::sharedKeyScripts_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("errors");
    QFile table(QStringLiteral(TESSILOR_KEY_SCRIPTS));
    QVERIFY2(table.open(QIODevice::ReadOnly), qPrintable(table.fileName()));
    const QJsonArray rows = QJsonDocument::fromJson(table.readAll()).object()["rows"].toArray();
    // Text that is not valid JSON parses to a null document and a missing key gives an empty
    // array, so this one check catches both instead of letting the test go by without rows.
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        // A key absent from a row reads as an empty string or list, so a row without errors
        // expects none.
        QTest::newRow(qPrintable(row["name"].toString()))
            << row["script"].toVariant().toStringList() << row["text"].toString()
            << row["results"].toString() << row["errors"].toVariant().toStringList();
    }
}

void TestTForm1::sharedKeyScripts()
{
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QStringList, errors);

    TForm1 form;
    recordingApplication()->takeErrorBoxes();
    playKeyScript(form.VrNumEdit1, script);
    QCOMPARE(form.VrNumEdit1->text(), text);
    QCOMPARE(captions(form), shown);
    // As a screen reader reads them: without the marks that steer the drawing.
    QStringList read;
    for (const QString &message : recordingApplication()->takeErrorBoxes())
        read << withoutDirectionMarks(message);
    QCOMPARE(read, errors);
}

void TestTForm1::ratingOutOfRangeLeavesTheCaptions()
{
    TForm1 form;
    recordingApplication()->takeErrorBoxes();
    // The paste succeeds and sets the captions expected below; only the minus takes the rating out
    // of range. The single error shows that the failing change ended the handling of that key,
    // while the text keeps its new sign.
    playKeyScript(form.VrNumEdit1, {"7", "SelectAll", "Paste:9e99", "Home", "-"});
    QCOMPARE(form.VrNumEdit1->text(), "-9e99");
    QCOMPARE(captions(form), "1148 1329 1511");
    QCOMPARE(recordingApplication()->takeErrorBoxes(),
             QStringList {"Invalid floating point operation."});
}

RECORDING_TEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
