#include "controls/trxlabel.h"

#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The caption as it shows: "&&" is one "&", and a single "&" marks a mnemonic.
QString shownText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                shown += caption.at(++i);
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}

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

// Room for the caption's advance and its ink, which some fonts draw past the advance, with
// the shadow on either side, since a centred caption shares the room out evenly.
QSize TRxLabel::sizeHint() const
{
    // Measured as fits() measures, in fractions of a pixel, and rounded up.
    const QFontMetricsF metrics(font());
    const QString shown = shownText(text());
    const QRectF ink = metrics.tightBoundingRect(shown);
    const qreal width
        = std::max(metrics.horizontalAdvance(shown), ink.right()) - std::min(qreal(0), ink.left());
    const QSize advance = QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
    return QSize(int(std::ceil(width)) + 2 * m_shadowSize, advance.height() + m_shadowSize);
}

// Whether the ink of the caption and of its shadow, placed as drawText places them, lies
// inside the label. Measured in the font itself: fonts differ too much to assume any one.
bool TRxLabel::fits(const QFont &font) const
{
    const QString shown = shownText(text());
    if (shown.isEmpty())
        return true;
    const QFontMetricsF metrics(font);
    const QRectF area = contentsRect();
    const Qt::Alignment align = alignment();
    const qreal advance = metrics.horizontalAdvance(shown);
    qreal x = area.left();
    if (align & Qt::AlignHCenter)
        x += (area.width() - advance) / 2;
    else if (align & Qt::AlignRight)
        x = area.right() - advance;
    qreal baseline = area.top() + metrics.ascent();
    if (align & Qt::AlignVCenter)
        baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    else if (align & Qt::AlignBottom)
        baseline = area.bottom() - metrics.descent();
    const QRectF ink = metrics.tightBoundingRect(shown).translated(x, baseline);
    const QRectF drawn = ink | ink.translated(shadowOffset());
    // Some fonts draw above their own ascent whatever the size, so the top edge only asks
    // for room, not position: smaller would not help there.
    return drawn.left() >= area.left() && drawn.right() <= area.right()
        && drawn.bottom() <= area.bottom() && drawn.height() <= area.height();
}

QFont TRxLabel::shownFont() const
{
    const QFont own = font();
    if (m_fitted.text == text() && m_fitted.font == own && m_fitted.size == size())
        return m_fitted.fitted;
    QFont fitted = own;
    if (!fits(own)) {
        // The largest whole pixel size that fits. Hinting rounds the ink's edges, so a
        // smaller size does not always fit better: each size is tried in turn.
        int pixelSize = QFontInfo(own).pixelSize() - 1;
        while (pixelSize > 1 && !fits(withPixelSize(own, pixelSize)))
            --pixelSize;
        fitted = withPixelSize(own, std::max(pixelSize, 1));
    }
    m_fitted = {text(), own, size(), fitted};
    return fitted;
}

void TRxLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    const int flags = int(alignment()) | Qt::TextShowMnemonic;

    QPainter painter(this);
    painter.setFont(shownFont());
    painter.setPen(m_shadowColor);
    painter.drawText(area.translated(shadowOffset()), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, flags, text());
}
