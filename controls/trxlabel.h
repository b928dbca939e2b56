#ifndef CONTROLS_TRXLABEL_H
#define CONTROLS_TRXLABEL_H

#include <QColor>
#include <QFont>
#include <QLabel>

// A transparent label that draws its caption, one line, twice: first in the shadow colour,
// moved by the shadow size towards the shadow position, then in the font colour at the
// caption's own place. "&&" shows as "&". A caption too wide or tall for the label is drawn at the
// largest size at which it fits, shadow included, on the middle of the line its own size would
// take: it is never cut, so a number cannot read as another. Below a readable size it is
// not shrunk further.
class TRxLabel : public QLabel
{
    Q_OBJECT

public:
    enum class ShadowPosition { LeftTop, LeftBottom, RightTop, RightBottom };
    Q_ENUM(ShadowPosition)

    explicit TRxLabel(const QString &caption, QWidget *parent = nullptr);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    int shadowSize() const { return m_shadowSize; }
    void setShadowSize(int size);
    ShadowPosition shadowPosition() const { return m_shadowPosition; }
    void setShadowPosition(ShadowPosition position);

    // The font the caption is drawn with now: the label's own, or a smaller one that fits.
    QFont shownFont() const;
    // Where the caption is drawn with a font, with the label's alignment: the contents, less
    // what a smaller font leaves of the line the label's own would take.
    QRectF captionRect(const QFont &shown) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int drawTextFlags() const;
    QPoint shadowOffset() const;
    QRectF inkOf(const QFont &font, const QRectF &area) const;
    bool fits(const QFont &font) const;

    QColor m_shadowColor {Qt::white};
    int m_shadowSize = 1;
    ShadowPosition m_shadowPosition = ShadowPosition::LeftTop;

    // The fitted font, worked out again only when what it depends on changes.
    struct FittedFont
    {
        QString text;
        QFont font;
        QRect contents;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal devicePixelRatio = 0;
        QFont fitted;
    };
    mutable FittedFont m_fitted;
};

#endif // CONTROLS_TRXLABEL_H
