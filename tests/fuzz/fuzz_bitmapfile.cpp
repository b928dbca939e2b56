// Any bytes give a null image or one no larger than the bytes could fill, one byte a pixel
// at least; AddressSanitizer reports any read outside the bytes or write outside the image.

#include "support/bitmapfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The fuzzer's own buffer, of exactly the input's size: any read past its end is caught.
    const QImage image = decodeBitmap(QByteArrayView(data, qsizetype(size)));
    if (image.isNull())
        return 0;
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels <= 0 || pixels > qint64(size)) {
        std::fprintf(stderr, "%dx%d image from %zu bytes\n", image.width(), image.height(), size);
        std::abort();
    }
    return 0;
}
