#include "controls/captionlayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <algorithm>

namespace {

// Wide enough that a line never wraps: it ends only at a line break.
constexpr qreal unboundedLineWidth = 0x01000000;

struct ShownText
{
    QString text;
    QList<QTextLayout::FormatRange> underlines;
};

ShownText shownText(const QString &caption)
{
    ShownText shown;
    shown.text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar character = caption.at(i);
        if (character == u'&') {
            if (++i == caption.size())
                break;
            character = caption.at(i);
            if (character != u'&') {
                QTextLayout::FormatRange mnemonic;
                mnemonic.start = int(shown.text.size());
                mnemonic.length = 1;
                mnemonic.format.setFontUnderline(true);
                shown.underlines.append(mnemonic);
            }
        }
        if (character == u'\r' || character == u'\t')
            character = u' ';
        else if (character == u'\n')
            character = QChar::LineSeparator;
        shown.text += character;
    }
    return shown;
}

// The ink as Qt's tight bounding rectangle measures it, glyph by glyph at each one's own
// advance, unkerned, from the line's origin on its baseline.
QRectF inkOf(const QTextLine &line, const QString &text, const QFontMetricsF &metrics)
{
    QString shown = text.mid(line.textStart(), line.textLength());
    if (shown.endsWith(QChar::LineSeparator))
        shown.chop(1);
    if (shown.isEmpty())
        return {};
    return metrics.tightBoundingRect(shown).translated(line.x(), line.y() + line.ascent());
}

} // namespace

CaptionLayout::CaptionLayout(const QString &caption, const QFont &font,
                             Qt::LayoutDirection direction, const QPaintDevice *device)
    : m_caption(caption)
    , m_font(font)
    , m_direction(direction)
{
    const ShownText shown = shownText(caption);
    // What a painter on the device draws with: its resolution, and so its font engine.
    const QFont deviceFont = device ? QFont(font, device) : font;
    const QFontMetricsF metrics(deviceFont);
    m_layout = std::make_unique<QTextLayout>(shown.text, deviceFont);
    QTextOption option;
    option.setTextDirection(direction);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->setFormats(shown.underlines);
    if (shown.text.isEmpty()) {
        m_height = metrics.height();
        return;
    }

    // Lines stand on whole pixels, a leading apart.
    const qreal leading = metrics.leading();
    qreal height = -leading;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(unboundedLineWidth);
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        m_width = std::max(m_width, line.naturalTextWidth());
        m_lines.append({line, QRectF()});
    }
    m_layout->endLayout();
    m_height = height;
    for (Line &line : m_lines)
        line.ink = inkOf(line.line, shown.text, metrics);
}

QRectF CaptionLayout::ink() const
{
    QRectF ink;
    for (const Line &line : m_lines)
        ink |= line.ink;
    return ink;
}

QRectF CaptionLayout::ink(const QRectF &area, Qt::Alignment alignment) const
{
    const Qt::Alignment visual = visualAlignment(alignment);
    QRectF ink;
    for (const Line &line : m_lines)
        ink |= line.ink.translated(aligned(line.line.horizontalAdvance(), area, visual));
    return ink;
}

void CaptionLayout::draw(QPainter *painter, const QRectF &area, Qt::Alignment alignment) const
{
    const Qt::Alignment visual = visualAlignment(alignment);
    // Clipped to the area only when the caption's logical box leaves it.
    const QRectF bounds(aligned(m_width, area, visual), size());
    const bool clipped = !area.contains(bounds);
    if (clipped) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
    }
    for (const Line &line : m_lines)
        line.line.draw(painter, aligned(line.line.horizontalAdvance(), area, visual));
    if (clipped)
        painter->restore();
}

// Left and right swap places in a right-to-left layout, unless absolute.
Qt::Alignment CaptionLayout::visualAlignment(Qt::Alignment alignment) const
{
    return QStyle::visualAlignment(m_direction, alignment);
}

// Where a line of the given advance starts in area: each line is aligned by its own advance,
// the lines together by their height.
QPointF CaptionLayout::aligned(qreal advance, const QRectF &area, Qt::Alignment visual) const
{
    qreal x = 0;
    if (visual & Qt::AlignRight)
        x = area.width() - advance;
    else if (visual & Qt::AlignHCenter)
        x = (area.width() - advance) / 2;
    qreal y = 0;
    if (visual & Qt::AlignBottom)
        y = area.height() - m_height;
    else if (visual & Qt::AlignVCenter)
        y = (area.height() - m_height) / 2;
    return {area.x() + x, area.y() + y};
}
