#ifndef SUPPORT_BITMAPFILE_H
#define SUPPORT_BITMAPFILE_H

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Reads an uncompressed Windows bitmap (8 bits with a palette, 24 bits, or 32 bits with
// alpha) straight from its bytes, as the program ships its pictures. Qt's image reader would
// first look through every image-format plugin installed, which costs more at start-up than
// the pixels themselves. Returns a null image for any other file, and for one whose headers
// do not agree with its size.
QImage readBitmap(const QString &fileName);
QImage decodeBitmap(QByteArrayView bytes);

#endif // SUPPORT_BITMAPFILE_H
