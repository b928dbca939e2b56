#include "controls/nearestscale.h"

#include <QtMath>

#include <cstring>
#include <vector>

QImage scaledNearest(const QImage &picture, const QSize &size)
{
    const QImage::Format format = picture.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || size.isEmpty() || picture.size() == size)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    // Qt maps the picture onto its target with a scale transform and steps through the source
    // in 16.16 fixed point from the centre of the first target pixel; every step below is
    // worked out as it does, so that no sample moves by rounding.
    const int sourceWidth = picture.width();
    const int sourceHeight = picture.height();
    const qreal targetWidth = sourceWidth * (qreal(size.width()) / sourceWidth);
    const qreal targetHeight = sourceHeight * (qreal(size.height()) / sourceHeight);
    const qreal stepX = sourceWidth / targetWidth;
    const qreal stepY = sourceHeight / targetHeight;
    constexpr qreal fixedOne = 0x10000;
    const int fixedStepX = int(fixedOne * stepX);
    const int fixedStepY = int(fixedOne * stepY);
    const quint32 firstX = quint32(qCeil(qreal(0.5) * stepX * fixedOne) - 1);
    quint32 sourceY = quint32(qCeil(qreal(0.5) * stepY * fixedOne) - 1);

    int width = std::min(qRound(targetWidth), size.width());
    int height = std::min(qRound(targetHeight), size.height());
    // A last row or column whose sample would fall outside the picture is left out, and stays
    // clear, as in Qt.
    if (((sourceY + quint32(fixedStepY) * quint32(height - 1)) >> 16) >= quint32(sourceHeight))
        --height;
    if (((firstX + quint32(fixedStepX) * quint32(width - 1)) >> 16) >= quint32(sourceWidth))
        --width;

    QImage scaled(size, format);
    if (width < size.width() || height < size.height())
        scaled.fill(0);
    std::vector<int> columns(std::size_t(std::max(width, 0)));
    quint32 sourceX = firstX;
    for (int &column : columns) {
        column = int(sourceX >> 16);
        sourceX += quint32(fixedStepX);
    }
    int sampledRow = -1;
    for (int y = 0; y < height; ++y, sourceY += quint32(fixedStepY)) {
        auto *target = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        const int sourceRow = int(sourceY >> 16);
        // Enlarged, a source row is sampled into several rows alike.
        if (sourceRow == sampledRow) {
            std::memcpy(target, scaled.constScanLine(y - 1), std::size_t(width) * sizeof(QRgb));
            continue;
        }
        const auto *source = reinterpret_cast<const QRgb *>(picture.constScanLine(sourceRow));
        for (int x = 0; x < width; ++x)
            target[x] = source[columns[std::size_t(x)]];
        sampledRow = sourceRow;
    }
    scaled.setDevicePixelRatio(picture.devicePixelRatio());
    return scaled;
}
