#include "controls/timage.h"

#include "support/accessiblerole.h"
#include "support/bitmapfile.h"

#include <QPainter>

#include <algorithm>

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleRoleOfClass(staticMetaObject, QAccessible::Graphic);
}

void TImage::setPicture(const QImage &picture)
{
    m_pictureFile.clear();
    adopt(picture);
}

void TImage::loadPicture(const QString &fileName)
{
    m_pictureFile = fileName;
    adopt(readPicture(fileName));
}

void TImage::adopt(const QImage &picture)
{
    m_picture = picture;
    m_pictureSize = m_picture.deviceIndependentSize().toSize();
    if (m_autoSize && !m_stretch)
        resize(m_pictureSize);
    prepare();
}

QImage TImage::readPicture(const QString &fileName) const
{
    if (devicePixelRatioF() > 1) {
        const QString doubled
            = fileName.left(fileName.lastIndexOf(u'.')) + QStringLiteral("@2x.png");
        QImage picture(doubled);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2);
            return picture;
        }
    }
    return readBitmap(fileName);
}

void TImage::setStretch(bool on)
{
    m_stretch = on;
    prepare();
}

void TImage::setTransparent(bool on)
{
    m_transparent = on;
    prepare();
}

void TImage::setAutoSize(bool on)
{
    m_autoSize = on;
    if (m_autoSize && !m_stretch && !m_pictureSize.isEmpty())
        resize(m_pictureSize);
}

QSize TImage::sizeHint() const
{
    return m_pictureSize;
}

// Masking and scaling happen here, once per picture and size, never while painting.
void TImage::prepare()
{
    if (m_picture.isNull() && !m_pictureFile.isEmpty())
        m_picture = readPicture(m_pictureFile);
    if (m_picture.isNull()) {
        m_shown = QPixmap();
        update();
        return;
    }
    QImage shown = m_picture;
    if (m_transparent) {
        // Left out as transparent black, the same in premultiplied form, in which the pixmap
        // takes the pixels without converting them again.
        shown = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb key = reinterpret_cast<const QRgb *>(shown.constScanLine(shown.height() - 1))[0];
        for (int y = 0; y < shown.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
            std::replace(line, line + shown.width(), key, QRgb(0));
        }
    }
    // Nearest-pixel scaling: a fraction of the cost of smooth scaling, and on a texture
    // enlarged by a quarter the difference does not show.
    // A picture for a scaled screen is stretched to the control's size in device pixels.
    const QSize target = size() * shown.devicePixelRatio();
    if (m_stretch && shown.size() != target) {
        const qreal ratio = shown.devicePixelRatio();
        shown = shown.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    m_shown = QPixmap::fromImage(std::move(shown));
    // A stretched picture read from a file would otherwise stay in memory beside its stretched
    // copy; it is read again should the control's size change.
    if (m_stretch && !m_pictureFile.isEmpty())
        m_picture = QImage();
    update();
}

void TImage::resizeEvent(QResizeEvent *)
{
    if (m_stretch && m_shown.deviceIndependentSize().toSize() != size())
        prepare();
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shown);
}
