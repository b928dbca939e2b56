// Any text gives a finite rating or no number, exactly as an independent statement of the
// grammar says, and the same double as strtod of the text in its plain form.

#include "numedit/textconversion.h"
#include "ratinggrammar.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the separator and how the other bytes read as text.
    const char separator = data[0] & 1 ? ',' : '.';
    const auto *bytes = reinterpret_cast<const char *>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    const QString text
        = data[0] & 2 ? QString::fromUtf8(bytes, length) : QString::fromLatin1(bytes, length);

    const std::optional<double> value = TextToFloat(text.toStdU16String(), char16_t(separator));
    const std::optional<double> expected = ReferenceTextToFloat(text.toStdString(), separator);
    const bool agrees = value.has_value() == expected.has_value()
        && (!value
            || (std::isfinite(*value)
                && std::bit_cast<std::uint64_t>(*value)
                    == std::bit_cast<std::uint64_t>(*expected)));
    if (!agrees) {
        std::fprintf(stderr, "text \"%s\" separator '%c': got %s %.17g, expected %s %.17g\n",
                     text.toUtf8().constData(), separator, value ? "number" : "none",
                     value.value_or(0), expected ? "number" : "none", expected.value_or(0));
        std::abort();
    }
    return 0;
}
