#include "controls/bitmapfile.h"
#include "controls/nearestscale.h"
#include "controls/timage.h"

#include <QRandomGenerator>
#include <QTest>

// The pictures are read and stretched by the program's own code, to spare start-up Qt's
// plugin scan and its painter; each must give exactly the pixels Qt's own way gives.
class TestTImage : public QObject
{
    Q_OBJECT

private slots:
    void readsTheShippedBitmapsAsQtDoes_data();
    void readsTheShippedBitmapsAsQtDoes();
    void stretchesAsQtDoes_data();
    void stretchesAsQtDoes();
    void leavesOutTheKeyColourInEveryFormat();
    void stretchedPictureFollowsTheControlsSize();
};

namespace {

QImage noise(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    QRandomGenerator random(size.width() * 7919 + size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = format == QImage::Format_RGB32 ? random.generate() | 0xff000000u
                                                     : qPremultiply(random.generate());
    }
    return image;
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

void TestTImage::stretchesAsQtDoes_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QImage::Format>("format");
    // clang-format off
    QTest::newRow("parchment")       << QSize(308, 308) << QSize(380, 383) << QImage::Format_RGB32;
    QTest::newRow("parchment at 2x") << QSize(616, 616) << QSize(760, 766) << QImage::Format_RGB32;
    QTest::newRow("premultiplied")   << QSize(308, 308) << QSize(380, 383) << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("odd steps")       << QSize(5, 3)     << QSize(17, 11)   << QImage::Format_RGB32;
    QTest::newRow("shrunk")          << QSize(100, 100) << QSize(37, 91)   << QImage::Format_RGB32;
    QTest::newRow("one pixel")       << QSize(1, 1)     << QSize(4, 4)     << QImage::Format_RGB32;
    QTest::newRow("one row more")    << QSize(7, 7)     << QSize(7, 8)     << QImage::Format_RGB32;
    QTest::newRow("thirds")          << QSize(3, 3)     << QSize(100, 200) << QImage::Format_RGB32;
    // clang-format on
}

void TestTImage::stretchesAsQtDoes()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QImage::Format, format);
    const QImage picture = noise(from, format);
    const QImage ours = scaledNearest(picture, to);
    const QImage qts = picture.scaled(to, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(ours.format(), qts.format());
    QCOMPARE(ours, qts);
}

// A palette picture is masked through its colours, any other pixel by pixel: both must leave
// out the same pixels.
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
