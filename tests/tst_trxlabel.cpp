#include "controls/trxlabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>

class TestTRxLabel : public QObject
{
    Q_OBJECT

private slots:
    void fittedFontFollowsWhatItDependsOn();
    void shrinksNoFurtherThanReadable();
};

namespace {

// Blue on a red shadow, as the results are drawn.
void setUp(TRxLabel &label, int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    label.setFont(font);
    label.setShadowColor(Qt::red);
    label.setShadowPosition(TRxLabel::ShadowPosition::LeftBottom);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label.setPalette(palette);
}

} // namespace

// The fitted font is worked out once, and again whenever the caption, its font or the room
// for it change, the margins included; the size hint always measures the label's own font.
void TestTRxLabel::fittedFontFollowsWhatItDependsOn()
{
    TRxLabel label(QStringLiteral("1"));
    setUp(label, 40);
    if (QFontInfo(label.font()).pixelSize() <= 0)
        QSKIP("no font to measure: Qt's offscreen platform under wine has none");
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.resize(91, 47);
    const QSize hint = label.sizeHint();
    QCOMPARE(label.shownFont().pixelSize(), 40);

    label.setText(QStringLiteral("-2186"));
    const int shrunk = label.shownFont().pixelSize();
    QVERIFY(shrunk < 40);
    QCOMPARE(label.sizeHint().height(), hint.height());

    label.setContentsMargins(10, 0, 10, 0);
    QVERIFY(label.shownFont().pixelSize() < shrunk);
    label.setContentsMargins(0, 0, 0, 0);
    QCOMPARE(label.shownFont().pixelSize(), shrunk);

    label.resize(200, 47);
    QCOMPARE(label.shownFont().pixelSize(), 40);
    QFont smaller = label.font();
    smaller.setPixelSize(20);
    label.setFont(smaller);
    QCOMPARE(label.shownFont().pixelSize(), 20);
    QVERIFY(label.sizeHint().height() < hint.height());
}

// Run once more with no fonts at all (see tests/CMakeLists.txt), where a font's size is
// unknown: the caption is then drawn at the label's own size, not at a size of no pixels.
void TestTRxLabel::shrinksNoFurtherThanReadable()
{
    TRxLabel label(QStringLiteral("-9.22337203685478E18"));
    setUp(label, 40);
    label.resize(20, 10);
    const bool fontsKnown = QFontInfo(label.font()).pixelSize() > 0;
    QCOMPARE(label.shownFont().pixelSize(), fontsKnown ? 8 : 40);
}

QTEST_MAIN(TestTRxLabel)
#include "tst_trxlabel.moc"
