#include "controls/trxlabel.h"

#include <QPainter>

#include <algorithm>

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
    updateGeometry();
    update();
}

void TRxLabel::setShadowPosition(ShadowPosition position)
{
    m_shadowPosition = position;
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

// Room for the shadow beside the text, so that it is never cut off.
QSize TRxLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return metrics.size(Qt::TextShowMnemonic, text()) + QSize(m_shadowSize, m_shadowSize);
}

void TRxLabel::paintEvent(QPaintEvent *)
{
    const QPoint offset = shadowOffset();
    // The text keeps clear of the side its shadow falls on.
    const QRect textArea
        = contentsRect().adjusted(std::max(0, -offset.x()), std::max(0, -offset.y()),
                                  -std::max(0, offset.x()), -std::max(0, offset.y()));
    const int flags = int(alignment()) | Qt::TextShowMnemonic;

    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_shadowColor);
    painter.drawText(textArea.translated(offset), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textArea, flags, text());
}
