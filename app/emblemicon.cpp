/*
 * Builds one icon from four bitmaps in the program's resources, one pixmap per size.
 */
#include "app/emblemicon.h"

#include "support/bitmapfile.h"

#include <QPixmap>

QIcon emblemIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(
            QPixmap::fromImage(readBitmap(QStringLiteral(":/pictures/emblem%1.bmp").arg(size))));
    return icon;
}
