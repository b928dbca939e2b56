#ifndef TESTS_POINTSORACLE_H
#define TESTS_POINTSORACLE_H

#include "points/points.h"

#include <optional>

// The points for a rating computed with MPFR: exact between the binary64 stores that the rules
// name, correctly rounded at each of them. Shares only the result type with the code under
// test; nothing when the rating's rounding leaves the signed 64-bit range.
std::optional<BracketPoints> OraclePointsForRating(double rating);

#endif // TESTS_POINTSORACLE_H
