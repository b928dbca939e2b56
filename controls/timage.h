#ifndef CONTROLS_TIMAGE_H
#define CONTROLS_TIMAGE_H

#include <QPixmap>
#include <QWidget>

// A picture control: its picture drawn at the upper-left corner and clipped, or stretched to
// the whole control. A transparent picture leaves out every pixel of the colour of its
// lower-left pixel, so whatever lies beneath shows through.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    // Decoded once; with autoSize the control takes the picture's size.
    void setPicture(const QImage &picture);
    // The bitmap in a file or resource (see readBitmap); on a screen scaled by more than one,
    // its twice as large version beside it (name@2x.png) where there is one.
    void loadPicture(const QString &fileName);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void adopt(const QImage &picture);
    QImage readPicture(const QString &fileName) const;
    void prepare();

    QImage m_picture;
    QString m_pictureFile;
    QSize m_pictureSize;
    QPixmap m_shown;
    bool m_stretch = false;
    bool m_transparent = false;
    bool m_autoSize = false;
};

#endif // CONTROLS_TIMAGE_H
