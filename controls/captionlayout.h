#ifndef CONTROLS_CAPTIONLAYOUT_H
#define CONTROLS_CAPTIONLAYOUT_H

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;

// A caption laid out as QPainter::drawText(rect, flags | Qt::TextShowMnemonic, caption) lays
// it out: "&&" shows as "&", a single "&" underlines the next character, a line break starts a
// line and tabs and returns show as spaces. Shaping is most of what text costs, so it is done
// once here; the caption is then measured and drawn as often as wanted at that cost.
class CaptionLayout
{
public:
    CaptionLayout(const QString &caption, const QFont &font, Qt::LayoutDirection direction,
                  const QPaintDevice *device);

    const QString &caption() const { return m_caption; }
    const QFont &font() const { return m_font; }
    Qt::LayoutDirection direction() const { return m_direction; }

    // The caption's logical size: its widest line's advance, and its lines' height.
    QSizeF size() const { return {m_width, m_height}; }
    // The ink of its glyphs with the caption's top-left at the origin.
    QRectF ink() const;
    // The ink where the caption is drawn in area with the given alignment.
    QRectF ink(const QRectF &area, Qt::Alignment alignment) const;
    void draw(QPainter *painter, const QRectF &area, Qt::Alignment alignment) const;

private:
    struct Line
    {
        QTextLine line;
        QRectF ink;
    };

    Qt::Alignment visualAlignment(Qt::Alignment alignment) const;
    QPointF aligned(qreal advance, const QRectF &area, Qt::Alignment visual) const;

    QString m_caption;
    QFont m_font;
    Qt::LayoutDirection m_direction;
    // QTextLayout can be neither copied nor moved; its lines point into it.
    std::unique_ptr<QTextLayout> m_layout;
    QList<Line> m_lines;
    qreal m_width = 0;
    qreal m_height = 0;
};

#endif // CONTROLS_CAPTIONLAYOUT_H
