/*
 * Wraps an uncompressed resource's bytes in place and reads anything else through QFile, which
 * also unpacks compressed resources.
 */
#include "support/filebytes.h"

#include <QFile>
#include <QResource>

QByteArray fileBytes(const QString &fileName)
{
    const QResource resource(fileName);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       resource.size());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
