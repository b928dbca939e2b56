#ifndef SUPPORT_FILEBYTES_H
#define SUPPORT_FILEBYTES_H

#include <QByteArray>
#include <QString>

// The bytes of a file, or an empty array if it cannot be read. Those of a resource stored
// uncompressed are not copied: the array points into the program itself, whose pages the
// system reads in only where they are used.
QByteArray fileBytes(const QString &fileName);

#endif // SUPPORT_FILEBYTES_H
