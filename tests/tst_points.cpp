/*
 * Checks the points calculation and its text form against fixed tables and against the MPFR
 * oracle. sweepRatings builds the ratings that both the oracle comparison and the trap test run
 * through, and agrees decides how closely two results must match. A range failure is an EInvalidOp
 * from PointsForRating but an empty optional from the oracle, and the two together count as
 * agreement. The trap fixture changes the floating-point environment, so it puts it back after
 * each test.
 */
#include "exceptions/exceptions.h"
#include "platform.h"
#include "points/points.h"
#include "pointsoracle.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Does not depend on the process's locale, so "12.34" keeps its fraction where the decimal
// separator is a comma.
double parse(const std::string &text)
{
    return strtodInCLocale(text.c_str());
}

// The very next double, used to land on the curve as close to the 1500 threshold as possible.
double nextAbove(double value)
{
    return std::nextafter(value, std::numeric_limits<double>::infinity());
}

// Every rating the sweep covers: whole ratings, ratings written with at most four digits
// around a decimal point, and d x 10^e, each with both signs.
struct Rating
{
    std::string text;
    double value;
};

// Yields 121581 ratings: 19999 whole, 80000 with a decimal point and 21582 with an exponent.
// Values may repeat in different spellings, and "-.0" brings in negative zero.
std::vector<Rating> sweepRatings()
{
    std::vector<Rating> ratings;
    for (int whole = -9999; whole <= 9999; ++whole)
        ratings.push_back({std::to_string(whole), double(whole)});
    for (int digits = 0; digits <= 9999; ++digits) {
        for (int fractionDigits = 1; fractionDigits <= 4; ++fractionDigits) {
            std::string text = std::to_string(digits);
            // Pads so that there are enough digits behind the point: 5 with three fraction digits
            // becomes "005" and then ".005", while 1234 with two needs no padding and becomes
            // "12.34".
            if (int(text.size()) < fractionDigits)
                text.insert(0, fractionDigits - text.size(), '0');
            text.insert(text.size() - fractionDigits, ".");
            for (const std::string sign : {"", "-"})
                ratings.push_back({sign + text, parse(sign + text)});
        }
    }
    // Reaches from 1e-9 to 99e99 in size. The large negative ones leave the signed 64-bit range,
    // so the failure path is swept as well.
    for (int digit = 1; digit <= 99; ++digit) {
        for (int exponent = -9; exponent <= 99; ++exponent) {
            for (const std::string sign : {"", "-"}) {
                const std::string text
                    = sign + std::to_string(digit) + "e" + std::to_string(exponent);
                ratings.push_back({text, parse(text)});
            }
        }
    }
    return ratings;
}

// An empty result prints as a failure, so a mismatch report can show either side.
std::string describe(const std::optional<BracketPoints> &result)
{
    if (!result)
        return "invalid operation";
    const BracketPoints &points = *result;
    std::ostringstream out;
    out << points.points5v5 << '/' << points.points3v3 << '/' << points.points2v2 << " \""
        << points.text5v5 << "\" \"" << points.text3v3 << "\" \"" << points.text2v2 << '"';
    return out.str();
}

// Beyond 2^53 the last bits of a straight-line value may legitimately differ between binary64
// and exact arithmetic; only what the 15-digit text shows has to agree there.
bool agrees(const BracketPoints &actual, const BracketPoints &expected)
{
    const bool textsAgree = actual.text5v5 == expected.text5v5 && actual.text3v3 == expected.text3v3
        && actual.text2v2 == expected.text2v2;
    constexpr std::int64_t exactLimit = std::int64_t(1) << 53;
    // One-sided, because only the line reaches such sizes and only downwards; the curve stays
    // below 1512. The five-player value is the largest of the three in size, so it decides for
    // all.
    if (expected.points5v5 <= -exactLimit)
        return textsAgree;
    return textsAgree && actual.points5v5 == expected.points5v5
        && actual.points3v3 == expected.points3v3 && actual.points2v2 == expected.points2v2;
}

TEST(PointsForRating, EdgeCases)
{
    struct Row
    {
        double rating;
        std::int64_t points5v5, points3v3, points2v2;
        const char *shows;
    };
    // On the line, 675 gives 162.5, 143 and 123.5, and ties to even make these 162, 143 and 124.
    // 1500 gives 344, 302.72 and 261.44, rounded to 344, 303 and 261; just above it the curve's
    // fractions are dropped, hence 343, 302 and 261.
    const Row rows[] = {
        {0.0, 0, 0, 0, "zero rule instead of 14, 12, 11"},
        {-0.0, 0, 0, 0, "negative zero is zero too"},
        {1, 14, 13, 11, "nearest whole number"},
        {-1, 14, 12, 10, "negative rating on the line"},
        {25, 20, 17, 15, "exact half goes up to even 20"},
        {75, 30, 27, 23, "exact half goes down to even 30"},
        {-25, 8, 7, 6, "exact half goes down"},
        {-75, -2, -2, -2, "negative exact half goes to -2, not -3"},
        {-64, 0, 0, 0, "small negative full value shows 0"},
        {-66, -1, 0, 0, "first negative five-player value"},
        {675, 162, 143, 124, "exact halves in two values"},
        {-1825, -388, -341, -294, "two-player half goes to -294"},
        {-9999, -2186, -1923, -1661, "lowest typed rating"},
        {1500, 344, 303, 261, "threshold takes the line"},
        {nextAbove(1500), 343, 302, 261, "curve starts just below the line"},
        {1500.5, 344, 303, 261, "fractional rating on the curve"},
        {1501, 345, 303, 262, "first whole rating on the curve"},
        {2703, 1475, 1298, 1121, "floor, not nearest, and base 2.71828, not e"},
        {2159, 1234, 1085, 937, "five-player value just above a whole number"},
        {3049, 1502, 1322, 1141, "two-player value just below a whole number"},
        {3900, 1510, 1329, 1148, "last rating below the top values"},
        {3901, 1511, 1329, 1148, "first rating with the top values"},
        {9e99, 1511, 1329, 1148, "power term underflows quietly"},
        {std::numeric_limits<double>::infinity(), 1511, 1329, 1148, "even an infinite rating"},
    };
    for (const Row &row : rows) {
        const BracketPoints points = PointsForRating(row.rating);
        EXPECT_EQ(points.points5v5, row.points5v5) << "rating=" << row.rating << ": " << row.shows;
        EXPECT_EQ(points.points3v3, row.points3v3) << "rating=" << row.rating << ": " << row.shows;
        EXPECT_EQ(points.points2v2, row.points2v2) << "rating=" << row.rating << ": " << row.shows;
        // Every value in the table is far below 10^15 in size, so the text must be the plain
        // digits.
        EXPECT_EQ(points.text5v5, std::to_string(row.points5v5)) << "rating=" << row.rating;
        EXPECT_EQ(points.text3v3, std::to_string(row.points3v3)) << "rating=" << row.rating;
        EXPECT_EQ(points.text2v2, std::to_string(row.points2v2)) << "rating=" << row.rating;
    }
}

TEST(PointsForRating, AgreesWithExactOracleOverTypeableRatings)
{
    // Collected rather than reported at once, so that a systematic error prints ten examples and a
    // total instead of thousands of failures.
    std::vector<std::string> mismatches;
    const std::vector<Rating> ratings = sweepRatings();
    for (const Rating &rating : ratings) {
        const std::optional<BracketPoints> expected = OraclePointsForRating(rating.value);
        std::optional<BracketPoints> actual;
        // An EInvalidOp leaves actual empty, the counterpart of the oracle's nullopt. Any other
        // exception escapes and fails the test.
        try {
            actual = PointsForRating(rating.value);
        } catch (const EInvalidOp &) { }
        // Two results are compared by agrees; otherwise both sides must have failed, so a failure
        // on one side alone is a mismatch.
        const bool matches = actual && expected ? agrees(*actual, *expected) : !actual && !expected;
        if (!matches)
            mismatches.push_back(rating.text + ": got " + describe(actual) + ", expected "
                                 + describe(expected));
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(mismatches.size(), 10); ++i)
        ADD_FAILURE() << mismatches[i];
    EXPECT_TRUE(mismatches.empty())
        << mismatches.size() << " of " << ratings.size() << " ratings disagree";
}

// -4.2e19 is the close case: times 0.22 it is about -9.24e18, just below -2^63, which is about
// -9.22e18.
TEST(PointsForRating, FailsWholeWhenFullValueLeavesSigned64BitRange)
{
    for (const double rating : {-9e99, -4.2e19, -std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::infinity()}) {
        // Caught by hand because the message is checked too, which EXPECT_THROW cannot do.
        try {
            PointsForRating(rating);
            ADD_FAILURE() << "no failure for rating=" << rating;
        } catch (const EInvalidOp &error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation") << "rating=" << rating;
        }
    }
}

TEST(PointsForRating, FullValueOfExactlyMinus2To63IsInRange)
{
    // (-2^63 - 14) / 0.22 lands, after rounding, on a full value of exactly -2^63.
    const double lowest = -9223372036854775808.0;
    // The division rounds, so the quotient may fall a little too low; the loop then moves it
    // towards zero, one double at a time, until the full value is no longer below -2^63.
    double rating = (lowest - 14) / 0.22;
    while (rating * 0.22 + 14 < lowest)
        rating = std::nextafter(rating, 0.0);
    // A precondition of the checks below: without a full value of exactly -2^63 they would not
    // test the boundary.
    ASSERT_EQ(rating * 0.22 + 14, lowest);
    const BracketPoints points = PointsForRating(rating);
    EXPECT_EQ(points.points5v5, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(points.text5v5, "-9.22337203685478E18");
    // The neighbouring double further from zero, 8192 away at this size, must already fail.
    EXPECT_THROW(PointsForRating(std::nextafter(rating, -1e30)), EInvalidOp);
}

TEST(PointsText, WritesPlainDigitsBelow10To15AndExponentFormAbove)
{
    struct Row
    {
        std::int64_t value;
        const char *separator;
        const char *text;
    };
    // The rows around 10^15 pin the switch of form. With 15 digits kept, the final 5 of
    // 1000000000000005 and 1000000000000015 is an exact tie, and the even digit wins: 1E15 and
    // 1.00000000000002E15. In 999999999999999500 the tie carries through every nine and gives
    // 1E18.
    const Row rows[] = {
        {0, ".", "0"},
        {345, ".", "345"},
        {-206, ".", "-206"},
        {999'999'999'999'999, ".", "999999999999999"},
        {-999'999'999'999'999, ".", "-999999999999999"},
        {1'000'000'000'000'000, ".", "1E15"},
        {-11'000'000'000'000'000, ".", "-1.1E16"},
        {-11'000'000'000'000'000, ",", "-1,1E16"},
        {1'234'567'890'123'456, ".", "1.23456789012346E15"},
        {1'000'000'000'000'005, ".", "1E15"},
        {1'000'000'000'000'015, ".", "1.00000000000002E15"},
        {999'999'999'999'999'500, ".", "1E18"},
        {std::numeric_limits<std::int64_t>::min(), ".", "-9.22337203685478E18"},
        {std::numeric_limits<std::int64_t>::max(), ",", "9,22337203685478E18"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(PointsText(row.value, row.separator), row.text) << "value=" << row.value;
}

TEST(PointsForRating, ExponentFormUsesCallersSeparator)
{
    // The full value is about -2.2e16, whose shares of 0.88 and 0.76 are -1.936e16 and -1.672e16.
    // All three are past 10^15, so each text shows the separator.
    const BracketPoints points = PointsForRating(-1e17, ",");
    EXPECT_EQ(points.text5v5, "-2,2E16");
    EXPECT_EQ(points.text3v3, "-1,936E16");
    EXPECT_EQ(points.text2v2, "-1,672E16");
    EXPECT_EQ(PointsForRating(-1e17).text5v5, "-2.2E16");
}

// With invalid-operation traps on, any out-of-range float-to-integer conversion kills the
// process instead of silently producing a garbage value.
class PointsWithTraps : public ::testing::Test
{
protected:
    void SetUp() override { enableInvalidOperationTraps(); }
    // Without this, later tests in the same process would run with the traps still on.
    void TearDown() override { disableInvalidOperationTraps(); }
};

TEST_F(PointsWithTraps, NoInvalidOperationAnywhereInTheDomain)
{
    // The results are ignored: the check is that the process survives the sweep.
    for (const Rating &rating : sweepRatings()) {
        try {
            PointsForRating(rating.value);
        } catch (const EInvalidOp &) { }
    }
    // Has to throw before any conversion to an integer, as the conversion itself would trap.
    EXPECT_THROW(PointsForRating(-std::numeric_limits<double>::max()), EInvalidOp);
    EXPECT_EQ(PointsForRating(std::numeric_limits<double>::max()).points5v5, 1511);
    // The zero rule is for exact zero only; the smallest positive double still gets the line's 14.
    EXPECT_EQ(PointsForRating(std::numeric_limits<double>::denorm_min()).points5v5, 14);
}

} // namespace
