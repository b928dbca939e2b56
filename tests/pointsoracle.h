#ifndef TESTS_POINTSORACLE_H
#define TESTS_POINTSORACLE_H

#include <cstdint>
#include <string>

// The points for a rating computed with MPFR: exact between the binary64 stores that the rules
// name, correctly rounded at each of them. Shares nothing with the code under test.
struct OraclePoints
{
    bool fails = false;
    std::int64_t points2v2 = 0;
    std::int64_t points3v3 = 0;
    std::int64_t points5v5 = 0;
    std::string text2v2;
    std::string text3v3;
    std::string text5v5;
};

OraclePoints OraclePointsForRating(double rating);

#endif // TESTS_POINTSORACLE_H
