#include "controls/bitmapfile.h"

#include <QFile>
#include <QResource>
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
    const qint64 pixelsAt = read32(data + 10);
    const int width = int(read32(info + 4));
    const int storedHeight = int(read32(info + 8));
    const int bitsPerPixel = read16(info + 14);
    const std::uint32_t compression = read32(info + 16);
    std::uint32_t colours = read32(info + 32);
    if (read32(info) < infoHeaderSize || compression != 0 || width <= 0 || storedHeight == 0
        || (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    // Rows run bottom-up unless the height is negative; each is padded to four bytes.
    const bool bottomUp = storedHeight > 0;
    const int height = bottomUp ? storedHeight : -storedHeight;
    const qint64 stride = (qint64(width) * bitsPerPixel + 31) / 32 * 4;
    if (pixelsAt + stride * height > size)
        return {};

    const QImage::Format format = bitsPerPixel == 8 ? QImage::Format_Indexed8
        : bitsPerPixel == 24                        ? QImage::Format_RGB32
                                                    : QImage::Format_ARGB32;
    QImage image(width, height, format);
    if (bitsPerPixel == 8) {
        if (colours == 0 || colours > 256)
            colours = 256;
        const uchar *palette = info + read32(info);
        if (palette + 4 * colours > data + pixelsAt)
            return {};
        QList<QRgb> table(colours);
        for (std::uint32_t i = 0; i < colours; ++i)
            table[i] = qRgb(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        const uchar *row = data + pixelsAt + stride * (bottomUp ? height - 1 - y : y);
        uchar *line = image.scanLine(y);
        if (bitsPerPixel == 24) {
            // Four bytes from a pixel on are its blue, green and red and one byte more, which
            // the opaque alpha covers. The row's last pixel is read by itself, as its row may
            // end the file.
            auto *pixels = reinterpret_cast<QRgb *>(line);
            for (int x = 0; x + 1 < width; ++x, row += 3)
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

QImage readBitmap(const QString &fileName)
{
    const QResource resource(fileName);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return decode(resource.data(), resource.size());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return decode(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}
