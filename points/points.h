#ifndef POINTS_POINTS_H
#define POINTS_POINTS_H

#include <cstdint>
#include <string>
#include <string_view>

// The weekly points a team rating earns, for each team size, with the texts shown for them.
struct BracketPoints
{
    std::int64_t points2v2 = 0;
    std::int64_t points3v3 = 0;
    std::int64_t points5v5 = 0;
    std::string text2v2;
    std::string text3v3;
    std::string text5v5;
};

// Returns the points for a finite rating. Throws EInvalidOp, before producing anything, when
// the full value is too far below zero to be held in a signed 64-bit integer.
// The decimal separator appears only in the exponent form of very large values.
BracketPoints PointsForRating(double rating, std::string_view decimalSeparator = ".");

// Returns plain digits below 10^15 in magnitude, otherwise 15 significant digits in exponent
// form ("1E15", "-1.1E16") with the given decimal separator. Never reads the locale.
std::string PointsText(std::int64_t value, std::string_view decimalSeparator = ".");

#endif // POINTS_POINTS_H
