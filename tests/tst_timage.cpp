#include "controls/timage.h"
#include "support/bitmapfile.h"

#include <QRandomGenerator>
#include <QTest>

// The pictures are read by the program's own code, to spare start-up Qt's plugin scan; each
// must give exactly the pixels Qt's own way gives, and a file whose headers do not hold
// must give nothing.
class TestTImage : public QObject
{
    Q_OBJECT

private slots:
    void readsTheShippedBitmapsAsQtDoes_data();
    void readsTheShippedBitmapsAsQtDoes();
    void decodesOnlyWhatItsHeadersHold_data();
    void decodesOnlyWhatItsHeadersHold();
    void leavesOutTheKeyColourInEveryFormat();
    void stretchedPictureFollowsTheControlsSize();
};

namespace {

void put32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// A bitmap file: the headers, a palette of `colours` grey entries for 8 bits, then the rows,
// each padded to four bytes, filled with the byte `fill`.
QByteArray bitmapFile(qint32 width, qint32 height, int bits, int colours = 0, char fill = 1)
{
    const int rows = height < 0 ? -height : height;
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray bytes(14 + 40 + 4 * colours, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 10, quint32(bytes.size()));
    put32(bytes, 14, 40);
    put32(bytes, 18, quint32(width));
    put32(bytes, 22, quint32(height));
    bytes[26] = 1;
    bytes[28] = char(bits);
    put32(bytes, 46, quint32(colours));
    for (int i = 0; i < colours; ++i)
        put32(bytes, 54 + 4 * i, qRgb(i, i, i));
    return bytes + QByteArray(qsizetype(stride) * rows, fill);
}

} // namespace

void TestTImage::readsTheShippedBitmapsAsQtDoes_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name :
         {"parchment", "logo", "banner", "teams", "emblem16", "emblem32", "emblem48", "emblem64"})
        QTest::newRow(name) << QStringLiteral(":/pictures/%1.bmp").arg(QLatin1String(name));
}

void TestTImage::readsTheShippedBitmapsAsQtDoes()
{
    QFETCH(QString, file);
    const QImage ours = readBitmap(file);
    const QImage qts(file);
    QVERIFY(!qts.isNull());
    QCOMPARE(ours.size(), qts.size());
    // Qt leaves out the fourth byte of a 32-bit bitmap, which the icons use for alpha: their
    // colours must still agree.
    QImage colours = ours.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(colours.scanLine(y));
        for (int x = 0; x < colours.width(); ++x)
            line[x] |= 0xff000000u;
    }
    colours.reinterpretAsFormat(QImage::Format_RGB32);
    QCOMPARE(colours, qts.convertToFormat(QImage::Format_RGB32));
}

void TestTImage::decodesOnlyWhatItsHeadersHold_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("topLeft");

    // A refused file gives a null image, of no size.
    const QSize refused(0, 0);
    const QRgb none = 0;
    QByteArray topDown = bitmapFile(2, -2, 24);
    topDown[54] = char(0xff); // the first row stored is the top one
    QByteArray bottomUp = bitmapFile(2, 2, 24);
    bottomUp[54] = char(0xff); // the first row stored is the bottom one
    QByteArray shortPalette = bitmapFile(1, 1, 8, 2, char(200));
    QByteArray pixelsInHeaders = bitmapFile(1, 1, 24);
    put32(pixelsInHeaders, 10, 20);
    QByteArray hugeInfo = bitmapFile(1, 1, 24);
    put32(hugeInfo, 14, 0xffffff00u);
    QByteArray wideAndTall = bitmapFile(1, 1, 32);
    put32(wideAndTall, 18, 0x7fffffff);
    put32(wideAndTall, 22, 0x7fffffff);
    QByteArray lowestHeight = bitmapFile(1, 1, 24);
    put32(lowestHeight, 22, 0x80000000u);
    QByteArray compressed = bitmapFile(1, 1, 24);
    compressed[30] = 1;

    // clang-format off
    QTest::newRow("24 bits, bottom-up")             << bottomUp                        << QSize(2, 2) << qRgb(0x01, 0x01, 0x01);
    QTest::newRow("24 bits, top-down")              << topDown                         << QSize(2, 2) << qRgb(0x01, 0x01, 0xff);
    QTest::newRow("8 bits, full palette")           << bitmapFile(1, 1, 8, 256, 7)     << QSize(1, 1) << qRgb(7, 7, 7);
    QTest::newRow("8 bits, index past the palette") << shortPalette                    << QSize(1, 1) << qRgb(0, 0, 0);
    QTest::newRow("truncated")                      << bitmapFile(4, 4, 24).chopped(1) << refused     << none;
    QTest::newRow("headers only")                   << bitmapFile(4, 4, 24).left(54)   << refused     << none;
    QTest::newRow("no bitmap")                      << QByteArray(200, 'P')            << refused     << none;
    QTest::newRow("pixels inside the headers")      << pixelsInHeaders                 << refused     << none;
    QTest::newRow("header past the file")           << hugeInfo                        << refused     << none;
    QTest::newRow("width and height of 2^31 - 1")   << wideAndTall                     << refused     << none;
    QTest::newRow("height of -2^31")                << lowestHeight                    << refused     << none;
    QTest::newRow("compressed")                     << compressed                      << refused     << none;
    // clang-format on
}

void TestTImage::decodesOnlyWhatItsHeadersHold()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);
    QFETCH(QRgb, topLeft);
    const QImage image = decodeBitmap(file);
    QCOMPARE(image.size(), size);
    if (!image.isNull())
        QCOMPARE(image.pixel(0, 0) | 0xff000000u, topLeft);
}

// A palette picture and a true-colour one leave out the same pixels.
void TestTImage::leavesOutTheKeyColourInEveryFormat()
{
    const QImage logo = readBitmap(QStringLiteral(":/pictures/logo.bmp"));
    QCOMPARE(logo.format(), QImage::Format_Indexed8);
    QList<QImage> shown;
    for (const QImage &picture : {logo, logo.convertToFormat(QImage::Format_RGB32)}) {
        TImage image;
        image.setAutoSize(true);
        image.setTransparent(true);
        image.setPicture(picture);
        shown.append(image.grab().toImage().convertToFormat(QImage::Format_ARGB32));
    }
    QCOMPARE(shown.at(0), shown.at(1));
    const QRgb key = logo.pixel(0, logo.height() - 1);
    QVERIFY(shown.at(0).pixel(0, logo.height() - 1) != key);
}

// Once stretched, a picture read from a file is let go, and read again for a new size.
void TestTImage::stretchedPictureFollowsTheControlsSize()
{
    const QString parchment = QStringLiteral(":/pictures/parchment.bmp");
    TImage image;
    image.resize(380, 383);
    image.setStretch(true);
    image.loadPicture(parchment);
    QCOMPARE(image.sizeHint(), QSize(308, 308));
    for (const QSize size : {QSize(380, 383), QSize(100, 60)}) {
        image.resize(size);
        const QImage expected
            = readBitmap(parchment).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(image.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    }
}

QTEST_MAIN(TestTImage)
#include "tst_timage.moc"
