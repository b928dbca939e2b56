#include "support/bitmapfile.h"

#include "support/filebytes.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;

std::uint32_t read32(const uchar *bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

std::uint16_t read16(const uchar *bytes)
{
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

QImage decode(const uchar *data, qint64 size)
{
    if (size < fileHeaderSize + infoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return {};
    const uchar *info = data + fileHeaderSize;
    // Every field is widened before any arithmetic: the file may say anything.
    const qint64 infoSize = read32(info);
    const qint64 pixelsAt = read32(data + 10);
    const qint64 width = std::int32_t(read32(info + 4));
    const qint64 storedHeight = std::int32_t(read32(info + 8));
    const int bitsPerPixel = read16(info + 14);
    const std::uint32_t compression = read32(info + 16);
    if (infoSize < infoHeaderSize || infoSize > size - fileHeaderSize || compression != 0
        || width <= 0 || storedHeight == 0
        || (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    // Rows run bottom-up unless the height is negative; each is padded to four bytes.
    const bool bottomUp = storedHeight > 0;
    const qint64 height = bottomUp ? storedHeight : -storedHeight;
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    // The palette follows the headers, and the pixels follow both.
    const qint64 paletteAt = fileHeaderSize + infoSize;
    qint64 colours = bitsPerPixel == 8 ? read32(info + 32) : 0;
    if (bitsPerPixel == 8 && (colours == 0 || colours > 256))
        colours = 256;
    if (pixelsAt < paletteAt + 4 * colours || pixelsAt > size
        || height > (size - pixelsAt) / stride)
        return {};

    const QImage::Format format = bitsPerPixel == 8 ? QImage::Format_Indexed8
        : bitsPerPixel == 24                        ? QImage::Format_RGB32
                                                    : QImage::Format_ARGB32;
    // A size QImage cannot hold leaves it null.
    QImage image(int(width), int(height), format);
    if (image.isNull())
        return {};
    if (bitsPerPixel == 8) {
        // Indices past a short palette show black, as in a full one with black at the end.
        QList<QRgb> table(256, qRgb(0, 0, 0));
        const uchar *palette = data + paletteAt;
        for (qint64 i = 0; i < colours; ++i)
            table[i] = qRgb(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
        image.setColorTable(table);
    }
    for (qint64 y = 0; y < height; ++y) {
        const uchar *row = data + pixelsAt + stride * (bottomUp ? height - 1 - y : y);
        uchar *line = image.scanLine(int(y));
        if (bitsPerPixel == 24) {
            // Four bytes from a pixel on are its blue, green and red and one byte more, which
            // the opaque alpha covers. The row's last pixel is read by itself, as its row may
            // end the file.
            auto *pixels = reinterpret_cast<QRgb *>(line);
            for (qint64 x = 0; x + 1 < width; ++x, row += 3)
                pixels[x] = qFromLittleEndian<quint32>(row) | 0xff000000u;
            pixels[width - 1] = qRgb(row[2], row[1], row[0]);
        } else {
            // Blue, green, red, alpha in memory is how ARGB32 lies on a little-endian machine.
            std::memcpy(line, row, std::size_t(width) * bitsPerPixel / 8);
        }
    }
    return image;
}

} // namespace

QImage decodeBitmap(QByteArrayView bytes)
{
    return decode(reinterpret_cast<const uchar *>(bytes.data()), bytes.size());
}

QImage readBitmap(const QString &fileName)
{
    return decodeBitmap(fileBytes(fileName));
}
