// Any finite rating gives a complete, well-formed record or the invalid-operation error, and
// the values stay inside the ranges the two rules promise.

#include "exceptions/exceptions.h"
#include "points/points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace {

// Aborting is what makes the fuzzer keep the input; 17 significant digits are enough to give back
// the same double.
[[noreturn]] void fail(double rating, const char *what)
{
    std::fprintf(stderr, "rating %.17g: %s\n", rating, what);
    std::abort();
}

bool wellFormed(const std::string &text, std::int64_t value, const std::string &separator)
{
    static const std::regex plain("-?(0|[1-9][0-9]*)");
    // A fraction may not end in zero, so 1.5E15 passes and 1.50E15 does not. The exponent stops at
    // 18 because the largest signed 64-bit value is about 9.22E18.
    static const std::regex pointExponent("-?[1-9](\\.[0-9]*[1-9])?E1[5-8]");
    static const std::regex commaExponent("-?[1-9](,[0-9]*[1-9])?E1[5-8]");
    const std::regex &exponent = separator == "," ? commaExponent : pointExponent;
    // Both bounds are strict: 999999999999999 must be plain digits, 1000000000000000 must be in
    // exponent form. Plain text is also read back and compared; the exponent form may be rounded,
    // so just its shape is checked.
    const bool small = value > -1'000'000'000'000'000 && value < 1'000'000'000'000'000;
    return small ? std::regex_match(text, plain) && std::stoll(text) == value
                 : std::regex_match(text, exponent);
}

bool between(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double rating = 0;
    if (size < sizeof rating)
        return 0;
    std::memcpy(&rating, data, sizeof rating);
    if (!std::isfinite(rating))
        return 0;
    // The byte after the rating picks the separator; an input of exactly eight bytes gets the
    // point.
    const std::string separator = size > sizeof rating && data[sizeof rating] & 1 ? "," : ".";

    const bool onCurve = rating > 1500;
    // -2^63 itself still fits, hence the strict comparison; the limit is crossed near a rating of
    // -4.19E19.
    const bool outOfRange = !onCurve && rating * 0.22 + 14 < -9223372036854775808.0;
    BracketPoints points;
    try {
        points = PointsForRating(rating, separator);
    } catch (const EInvalidOp &error) {
        if (!outOfRange || std::strcmp(error.what(), "Invalid floating point operation") != 0)
            fail(rating, "unexpected invalid operation");
        return 0;
    }
    if (outOfRange)
        fail(rating, "no invalid operation below -2^63");
    if (!wellFormed(points.text5v5, points.points5v5, separator)
        || !wellFormed(points.text3v3, points.points3v3, separator)
        || !wellFormed(points.text2v2, points.points2v2, separator))
        fail(rating, "badly formed text");
    if (onCurve) {
        if (!between(points.points5v5, 343, 1511) || !between(points.points3v3, 302, 1329)
            || !between(points.points2v2, 261, 1148))
            fail(rating, "curve value out of its range");
    } else if (rating == 0) {
        // Negative zero comes here too, as it compares equal to zero.
        if (points.points5v5 != 0 || points.points3v3 != 0 || points.points2v2 != 0)
            fail(rating, "zero rating with points");
    } else {
        // The shares lie between zero and the full value, on its side of zero.
        const std::int64_t low = std::min<std::int64_t>(points.points5v5, 0);
        const std::int64_t high = std::max<std::int64_t>(points.points5v5, 0);
        // A full value of -50 allows shares from -50 to 0, one of 200 from 0 to 200. The line is
        // highest at rating 1500, where 1500 * 0.22 + 14 = 344.
        if (!between(points.points3v3, low, high) || !between(points.points2v2, low, high)
            || points.points5v5 > 344)
            fail(rating, "straight-line shares out of order");
    }
    return 0;
}
