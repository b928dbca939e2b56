#include "points/points.h"

#include "exceptions/exceptions.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

// Every named intermediate below is a binary64 store; that holds only without excess precision.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in binary64");

namespace {

constexpr double ruleThreshold = 1500;

constexpr double lineSlope = 0.22;
constexpr double lineOffset = 14;

constexpr double curveCeiling = 1511.26;
constexpr double curveScale = 1639.28;
// Five decimals on purpose: the published table was computed with this base, not with e.
constexpr double curvePowerBase = 2.71828;
constexpr double curveRate = -0.00412;

constexpr double threePlayerShare = 0.88;
constexpr double twoPlayerShare = 0.76;

// -2^63 is exact in binary64; everything from here up rounds into a signed 64-bit integer.
constexpr double lowestWholeValue = -9223372036854775808.0;

constexpr std::int64_t plainTextLimit = 1'000'000'000'000'000; // 10^15
constexpr int exponentFormDigits = 15;

// Only used on the curve, whose values lie between 0 and its ceiling: for positive values the
// conversion's truncation toward zero is the floor.
std::int64_t floorToWhole(double value)
{
    return static_cast<std::int64_t>(value);
}

// nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
// The caller guarantees -2^63 <= value < 2^63, so the conversion is defined.
std::int64_t roundHalfToEven(double value)
{
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// The three whole values, five-player first, before their texts are made.
struct WholePoints
{
    std::int64_t points5v5 = 0;
    std::int64_t points3v3 = 0;
    std::int64_t points2v2 = 0;
};

WholePoints fromCurve(double rating)
{
    const double exponent = rating * curveRate;
    const double basePoints = curveCeiling / (1 + curveScale * std::pow(curvePowerBase, exponent));
    // The shares always take the unrounded full value.
    const double threePlayer = basePoints * threePlayerShare;
    const double twoPlayer = basePoints * twoPlayerShare;
    return {floorToWhole(basePoints), floorToWhole(threePlayer), floorToWhole(twoPlayer)};
}

WholePoints fromLine(double rating)
{
    const double basePoints = rating * lineSlope + lineOffset;
    // Negated test so that a NaN fails here too instead of reaching the integer conversion.
    if (!(basePoints >= lowestWholeValue))
        throw EInvalidOp();
    if (rating == 0)
        return {};
    // Both shares lie between the full value and zero, so they are in range too.
    const double threePlayer = basePoints * threePlayerShare;
    const double twoPlayer = basePoints * twoPlayerShare;
    return {roundHalfToEven(basePoints), roundHalfToEven(threePlayer), roundHalfToEven(twoPlayer)};
}

// The decimal digits of a magnitude, most significant first. Written out here rather than with
// std::to_chars, whose tables the web page would carry in every download.
class DecimalDigits
{
public:
    explicit DecimalDigits(std::uint64_t magnitude)
    {
        do {
            m_digits[--m_first] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
    }

    std::string_view text() const
    {
        return {m_digits.data() + m_first, m_digits.size() - std::size_t(m_first)};
    }

private:
    // 2^64 has twenty digits.
    std::array<char, 20> m_digits {};
    int m_first = int(m_digits.size());
};

// Rounds the decimal digits of a magnitude to the given count, half to even, working on the
// exact integer so that values beyond 2^53 lose nothing before the rounding.
std::string exponentForm(std::uint64_t magnitude, bool negative, std::string_view separator)
{
    const DecimalDigits decimal(magnitude);
    const std::string_view digits = decimal.text();
    int exponent = int(digits.size()) - 1;

    std::array<char, exponentFormDigits> kept {};
    std::copy_n(digits.data(), exponentFormDigits, kept.data());

    const char firstDropped = digits[exponentFormDigits];
    const bool restNonZero
        = digits.find_first_not_of('0', exponentFormDigits + 1) != std::string_view::npos;
    const bool lastKeptOdd = (kept[exponentFormDigits - 1] - '0') % 2 == 1;
    const bool roundUp
        = firstDropped > '5' || (firstDropped == '5' && (restNonZero || lastKeptOdd));
    if (roundUp) {
        int i = exponentFormDigits - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept[0] = '1';
            ++exponent;
        }
    }

    int significant = exponentFormDigits;
    while (significant > 1 && kept[significant - 1] == '0')
        --significant;

    std::string text;
    if (negative)
        text += '-';
    text += kept[0];
    if (significant > 1) {
        text += separator;
        text.append(kept.data() + 1, significant - 1);
    }
    text += 'E';
    text += DecimalDigits(std::uint64_t(exponent)).text();
    return text;
}

} // namespace

std::string PointsText(std::int64_t value, std::string_view decimalSeparator)
{
    // Unsigned negation keeps -2^63 representable.
    const bool negative = value < 0;
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude >= std::uint64_t(plainTextLimit))
        return exponentForm(magnitude, negative, decimalSeparator);
    std::string text;
    if (negative)
        text += '-';
    text += DecimalDigits(magnitude).text();
    return text;
}

BracketPoints PointsForRating(double rating, std::string_view decimalSeparator)
{
    const WholePoints points = rating > ruleThreshold ? fromCurve(rating) : fromLine(rating);
    // Each text is built in place in the result.
    return {points.points2v2,
            points.points3v3,
            points.points5v5,
            PointsText(points.points2v2, decimalSeparator),
            PointsText(points.points3v3, decimalSeparator),
            PointsText(points.points5v5, decimalSeparator)};
}
