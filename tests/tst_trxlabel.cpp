#include "controls/trxlabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>

// The shadowed label lays its caption out once and draws it twice from that layout; what it
// draws must be what QPainter::drawText draws for the caption, in the shadow's colour and
// then in the text's.
class TestTRxLabel : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsDrawTextDoes_data();
    void drawsAsDrawTextDoes();
    void layoutFollowsTheCaption();
    void shrinksNoFurtherThanReadable();
};

namespace {

QImage drawnByDrawText(const TRxLabel &label)
{
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    // A grab starts from the window's background.
    image.fill(label.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setLayoutDirection(label.layoutDirection());
    painter.setFont(label.shownFont());
    const int flags = int(label.alignment()) | Qt::TextShowMnemonic;
    // The tests set the shadow to the left and below.
    const QPoint offset(-label.shadowSize(), label.shadowSize());
    painter.setPen(label.shadowColor());
    const QRectF area = label.captionRect(label.shownFont());
    painter.drawText(area.translated(offset), flags, label.text());
    painter.setPen(label.palette().color(label.foregroundRole()));
    painter.drawText(area, flags, label.text());
    return image;
}

QImage drawnByLabel(TRxLabel &label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int pixelsDrawnOtherwise(TRxLabel &label)
{
    const QImage drawn = drawnByLabel(label);
    const QImage expected = drawnByDrawText(label);
    if (drawn.size() != expected.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    }
    return differing;
}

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

void TestTRxLabel::drawsAsDrawTextDoes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QSize>("size");
    // clang-format off
    QTest::newRow("result")       << "1270" << 40 << (Qt::AlignHCenter | Qt::AlignTop) << Qt::LeftToRight << QSize(91, 47);
    QTest::newRow("shrunk")       << "-2186" << 40 << (Qt::AlignHCenter | Qt::AlignTop) << Qt::LeftToRight << QSize(91, 47);
    QTest::newRow("two scripts")  << QString::fromUtf8("© 2026 Команда Tessilor · на Qt") << 11 << (Qt::AlignHCenter | Qt::AlignTop) << Qt::LeftToRight << QSize(220, 14);
    QTest::newRow("kerned")       << "AVATAR To Wa" << 16 << (Qt::AlignLeft | Qt::AlignTop) << Qt::LeftToRight << QSize(140, 22);
    QTest::newRow("mnemonic")     << "&Save && exit" << 16 << (Qt::AlignLeft | Qt::AlignVCenter) << Qt::LeftToRight << QSize(140, 40);
    QTest::newRow("lines")        << "first\nsecond line" << 14 << (Qt::AlignHCenter | Qt::AlignVCenter) << Qt::LeftToRight << QSize(120, 50);
    QTest::newRow("lines bottom") << "one\ntwo\r\nthree" << 12 << (Qt::AlignRight | Qt::AlignBottom) << Qt::LeftToRight << QSize(90, 60);
    QTest::newRow("tab")          << "tab\there" << 14 << (Qt::AlignRight | Qt::AlignTop) << Qt::LeftToRight << QSize(120, 20);
    QTest::newRow("right to left")<< QString::fromUtf8("שלום 123") << 16 << (Qt::AlignLeft | Qt::AlignTop) << Qt::RightToLeft << QSize(120, 22);
    QTest::newRow("overflowing")  << "wider than its label" << 16 << (Qt::AlignLeft | Qt::AlignTop) << Qt::LeftToRight << QSize(40, 22);
    QTest::newRow("empty")        << "" << 16 << (Qt::AlignLeft | Qt::AlignTop) << Qt::LeftToRight << QSize(40, 22);
    // clang-format on
}

void TestTRxLabel::drawsAsDrawTextDoes()
{
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QSize, size);
    TRxLabel label(caption);
    setUp(label, pixelSize);
    label.setAlignment(alignment);
    label.setLayoutDirection(direction);
    label.resize(size);
    QCOMPARE(pixelsDrawnOtherwise(label), 0);
}

// Laid out once, the caption must still follow every change of what it depends on.
void TestTRxLabel::layoutFollowsTheCaption()
{
    TRxLabel label(QStringLiteral("1"));
    setUp(label, 40);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.resize(91, 47);
    const QSize one = label.sizeHint();
    QCOMPARE(pixelsDrawnOtherwise(label), 0);

    label.setText(QStringLiteral("1111"));
    QVERIFY(label.sizeHint().width() > one.width());
    QCOMPARE(pixelsDrawnOtherwise(label), 0);

    QFont smaller = label.font();
    smaller.setPixelSize(20);
    label.setFont(smaller);
    QVERIFY(label.sizeHint().height() < one.height());
    QCOMPARE(pixelsDrawnOtherwise(label), 0);

    label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(pixelsDrawnOtherwise(label), 0);

    label.setLayoutDirection(Qt::RightToLeft);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(pixelsDrawnOtherwise(label), 0);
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
