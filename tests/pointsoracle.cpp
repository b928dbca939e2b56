/*
 * Works out the expected points for a rating in MPFR arithmetic, for tests to compare with the
 * code they check. A rating above 1500 goes through a logistic curve, any other through a straight
 * line, and the outcome is stored as binary64. The three- and two-player points are shares of that
 * stored value; all three are then rounded and written as text. A line value below -2^63 returns
 * nothing before any conversion to an integer.
 */
#include "pointsoracle.h"

#include <mpfr.h>

#include <cinttypes>
#include <cstdio>

namespace {

constexpr mpfr_prec_t binary64 = 53;
// Far more than any intermediate here needs, so "exact between stores" holds in practice.
constexpr mpfr_prec_t wide = 512;

// Owns one MPFR number of fixed precision. Copying is deleted because two copies would clear the
// same storage twice.
class Real
{
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(m_value, precision); }
    Real(const char *decimal, mpfr_prec_t precision)
        : Real(precision)
    {
        mpfr_set_str(m_value, decimal, 10, MPFR_RNDN);
    }
    ~Real() { mpfr_clear(m_value); }
    Real(const Real &) = delete;
    Real &operator=(const Real &) = delete;

    mpfr_ptr get() { return m_value; }

private:
    mpfr_t m_value;
};

// The constants as decimals, each read into the nearest binary64.
struct Constants
{
    Real threshold {"1500", binary64};
    Real slope {"0.22", binary64};
    Real offset {"14", binary64};
    Real ceiling {"1511.26", binary64};
    Real scale {"1639.28", binary64};
    Real powerBase {"2.71828", binary64};
    Real rate {"-0.00412", binary64};
    Real threeShare {"0.88", binary64};
    Real twoShare {"0.76", binary64};
    Real lowest {"-9223372036854775808", binary64};
};

// Plain digits below 10^15 in size, otherwise at most 15 significant digits and an exponent:
// 1234567890123456 becomes 1.23456789012346E15.
std::string text(std::int64_t value)
{
    char digits[32];
    if (value > -1000000000000000LL && value < 1000000000000000LL) {
        std::snprintf(digits, sizeof digits, "%" PRId64, value);
        return digits;
    }
    // 64 bits hold every int64_t exactly, so the only rounding is the one to 15 digits.
    Real exact(64);
    mpfr_set_sj(exact.get(), value, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char *mantissa = mpfr_get_str(nullptr, &exponent, 10, 15, exact.get(), MPFR_RNDN);
    std::string significand = mantissa;
    mpfr_free_str(mantissa);
    std::string result;
    if (significand.front() == '-') {
        result += '-';
        significand.erase(0, 1);
    }
    while (significand.size() > 1 && significand.back() == '0')
        significand.pop_back();
    result += significand.front();
    if (significand.size() > 1)
        result += "." + significand.substr(1);
    // MPFR's exponent counts from a point before the first digit, this text puts it after that
    // digit, hence one less.
    return result + "E" + std::to_string(exponent - 1);
}

} // namespace

std::optional<BracketPoints> OraclePointsForRating(double ratingValue)
{
    static Constants c;
    Real rating(binary64);
    mpfr_set_d(rating.get(), ratingValue, MPFR_RNDN);

    Real basePoints(binary64);
    Real three(binary64);
    Real two(binary64);
    BracketPoints result;
    const bool onCurve = mpfr_greater_p(rating.get(), c.threshold.get());
    if (onCurve) {
        // 1501 gives an exponent of about -6.184, a denominator of about 4.38 and a base of about
        // 345.03.
        Real exponent(binary64);
        mpfr_mul(exponent.get(), rating.get(), c.rate.get(), MPFR_RNDN);
        Real denominator(wide);
        mpfr_pow(denominator.get(), c.powerBase.get(), exponent.get(), MPFR_RNDN);
        mpfr_mul(denominator.get(), denominator.get(), c.scale.get(), MPFR_RNDN);
        mpfr_add_ui(denominator.get(), denominator.get(), 1, MPFR_RNDN);
        mpfr_div(basePoints.get(), c.ceiling.get(), denominator.get(), MPFR_RNDN);
    } else {
        // The fused multiply-add rounds once, at the store: 25 gives 19.5.
        mpfr_fma(basePoints.get(), rating.get(), c.slope.get(), c.offset.get(), MPFR_RNDN);
        if (mpfr_less_p(basePoints.get(), c.lowest.get()))
            return std::nullopt;
    }
    mpfr_mul(three.get(), basePoints.get(), c.threeShare.get(), MPFR_RNDN);
    mpfr_mul(two.get(), basePoints.get(), c.twoShare.get(), MPFR_RNDN);

    // Zero of either sign skips the conversions; the line would give it 14.
    const bool zeroRating = !onCurve && ratingValue == 0;
    if (!zeroRating) {
        // Curve values are floored, line values go to the nearest with ties to even: 345.03
        // becomes 345, 19.5 becomes 20.
        const mpfr_rnd_t rounding = onCurve ? MPFR_RNDD : MPFR_RNDN;
        result.points5v5 = mpfr_get_sj(basePoints.get(), rounding);
        result.points3v3 = mpfr_get_sj(three.get(), rounding);
        result.points2v2 = mpfr_get_sj(two.get(), rounding);
    }
    result.text5v5 = text(result.points5v5);
    result.text3v3 = text(result.points3v3);
    result.text2v2 = text(result.points2v2);
    return result;
}
