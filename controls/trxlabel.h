#ifndef CONTROLS_TRXLABEL_H
#define CONTROLS_TRXLABEL_H

#include <QColor>
#include <QLabel>

// A transparent label that draws its caption twice: first in the shadow colour, moved by the
// shadow size towards the shadow position, then in the font colour. "&&" shows as "&".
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint shadowOffset() const;

    QColor m_shadowColor {Qt::white};
    int m_shadowSize = 1;
    ShadowPosition m_shadowPosition = ShadowPosition::LeftTop;
};

#endif // CONTROLS_TRXLABEL_H
