#include "controls/trxlabel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int smallestReadablePixelSize = 8;

QFont withPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TRxLabel::TRxLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TRxLabel::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    update();
}

void TRxLabel::setShadowSize(int size)
{
    m_shadowSize = size;
    m_fitted = {};
    updateGeometry();
    update();
}

void TRxLabel::setShadowPosition(ShadowPosition position)
{
    m_shadowPosition = position;
    m_fitted = {};
    update();
}

QPoint TRxLabel::shadowOffset() const
{
    const bool left = m_shadowPosition == ShadowPosition::LeftTop
        || m_shadowPosition == ShadowPosition::LeftBottom;
    const bool top = m_shadowPosition == ShadowPosition::LeftTop
        || m_shadowPosition == ShadowPosition::RightTop;
    return {left ? -m_shadowSize : m_shadowSize, top ? -m_shadowSize : m_shadowSize};
}

int TRxLabel::drawTextFlags() const
{
    return int(alignment()) | Qt::TextShowMnemonic;
}

// Where the ink of the caption falls when drawText draws it in area, none of it clipped: its
// glyphs' boxes, as QFontMetricsF::tightBoundingRect measures them, where Qt places the line.
// A mnemonic's "&" counts as ink, which errs on the side of room. Null for a caption
// without ink.
QRectF TRxLabel::inkOf(const QFont &font, const QRectF &area) const
{
    const QFontMetricsF metrics(font, this);
    const QRectF line = metrics.boundingRect(area, drawTextFlags() | Qt::TextDontClip, text());
    const QRectF glyphs = metrics.tightBoundingRect(
        QString(text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
    if (glyphs.isEmpty())
        return {};
    return glyphs.translated(line.left(), line.top() + metrics.ascent());
}

// Room for the caption's advance and its ink, which some fonts draw past the advance, with
// the shadow on either side, since a centred caption shares the room out evenly.
QSize TRxLabel::sizeHint() const
{
    const QSizeF advance = QFontMetricsF(font(), this).size(Qt::TextShowMnemonic, text());
    const QRectF ink = inkOf(font(), QRectF(QPointF(0, 0), advance));
    const qreal width = std::max(advance.width(), ink.right()) - std::min(qreal(0), ink.left());
    return QSize(int(std::ceil(width)) + 2 * m_shadowSize,
                 int(std::ceil(advance.height())) + m_shadowSize);
}

// A caption drawn smaller than the label's font keeps the middle of the line that font
// would take, so that a shrunken result stays level with its row.
QRectF TRxLabel::captionRect(const QFont &shown) const
{
    QRectF area = contentsRect();
    const qreal spare
        = std::max(QFontMetricsF(font(), this).height() - QFontMetricsF(shown, this).height(), 0.0);
    if (alignment() & Qt::AlignTop)
        area.setTop(area.top() + spare / 2);
    else if (alignment() & Qt::AlignBottom)
        area.setBottom(area.bottom() - spare / 2);
    return area;
}

// Whether the ink of the caption and of its shadow, placed as they are drawn, lies inside the
// label. Measured in the font itself: fonts differ too much to assume any one.
bool TRxLabel::fits(const QFont &font) const
{
    const QRectF area = contentsRect();
    const QRectF ink = inkOf(font, captionRect(font));
    if (ink.isNull())
        return true;
    const QRectF drawn = ink | ink.translated(shadowOffset());
    // Some fonts draw above their own ascent whatever the size, so the top edge only asks
    // for room, not position: smaller would not help there.
    return drawn.left() >= area.left() && drawn.right() <= area.right()
        && drawn.bottom() <= area.bottom() && drawn.height() <= area.height();
}

QFont TRxLabel::shownFont() const
{
    const QFont own = font();
    const FittedFont key {
        text(), own, contentsRect(), alignment(), layoutDirection(), devicePixelRatioF(), {}};
    if (m_fitted.text == key.text && m_fitted.font == key.font && m_fitted.contents == key.contents
        && m_fitted.alignment == key.alignment && m_fitted.direction == key.direction
        && m_fitted.devicePixelRatio == key.devicePixelRatio)
        return m_fitted.fitted;
    QFont fitted = own;
    // Where the system has no usable font its size is unknown (-1): the label's own is kept.
    const int ownPixelSize = QFontInfo(own).pixelSize();
    if (ownPixelSize > 0 && !fits(own)) {
        // The largest whole pixel size that fits, but none too small to read: a caption that
        // fits at none is drawn at that floor. Hinting rounds the ink's edges, so a smaller
        // size does not always fit better: each size is tried in turn.
        const int smallest = std::min(ownPixelSize, smallestReadablePixelSize);
        int pixelSize = ownPixelSize - 1;
        while (pixelSize > smallest && !fits(withPixelSize(own, pixelSize)))
            --pixelSize;
        fitted = withPixelSize(own, std::max(pixelSize, smallest));
    }
    m_fitted = key;
    m_fitted.fitted = fitted;
    return fitted;
}

void TRxLabel::paintEvent(QPaintEvent *)
{
    const QFont shown = shownFont();
    const QRectF area = captionRect(shown);
    QPainter painter(this);
    // The label's own direction: a painter left to decide would take the application's for a
    // caption such as "-156", which holds no letter to tell it.
    painter.setLayoutDirection(layoutDirection());
    painter.setFont(shown);
    painter.setPen(m_shadowColor);
    painter.drawText(area.translated(shadowOffset()), drawTextFlags(), text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, drawTextFlags(), text());
}
