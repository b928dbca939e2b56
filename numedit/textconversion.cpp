#include "numedit/textconversion.h"

#include <charconv>
#include <cmath>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#if defined(__EMSCRIPTEN__)
// The browser's own reading of a number, which is correctly rounded: its C library's strtod
// would bring a software long double many times the size of the box's rules.
EM_JS(double, browserNumber, (const char *text), {
    let written = "";
    for (let at = text; HEAPU8[at]; ++at)
        written += String.fromCharCode(HEAPU8[at]);
    return Number(written);
});
#endif

namespace {

// Digits beyond this in an exponent cannot change whether a double overflows or underflows.
constexpr long long exponentSaturation = 1'000'000'000;

class Scanner
{
public:
    explicit Scanner(std::u16string_view text)
        : m_text(text)
    { }

    bool atEnd() const { return m_position == m_text.size(); }
    bool take(char16_t character)
    {
        if (atEnd() || m_text[m_position] != character)
            return false;
        ++m_position;
        return true;
    }
    void skipBlanks()
    {
        while (take(u' ')) { }
    }
    // Only ASCII digits: other scripts' digits are no part of a rating.
    std::string takeDigits()
    {
        std::string digits;
        for (; !atEnd() && m_text[m_position] >= u'0' && m_text[m_position] <= u'9'; ++m_position)
            digits += char(m_text[m_position]);
        return digits;
    }

private:
    std::u16string_view m_text;
    std::size_t m_position = 0;
};

// The decimal exponent of the first significant digit, for telling an underflow from an
// overflow; nothing when every digit is zero.
std::optional<long long> leadingDigitExponent(const std::string &integer,
                                              const std::string &fraction)
{
    if (const auto first = integer.find_first_not_of('0'); first != std::string::npos)
        return static_cast<long long>(integer.size() - first) - 1;
    if (const auto first = fraction.find_first_not_of('0'); first != std::string::npos)
        return -static_cast<long long>(first) - 1;
    return std::nullopt;
}

long long saturatedValue(const std::string &digits)
{
    long long value = 0;
    for (const char digit : digits) {
        if (value >= exponentSaturation)
            break;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// Correctly rounded, whatever the locale.
std::optional<double> correctlyRounded(const std::string &normalised)
{
#if defined(__EMSCRIPTEN__)
    const double value = browserNumber(normalised.c_str());
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
#else
    double value = 0;
    const auto [end, error]
        = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (error != std::errc() || end != normalised.data() + normalised.size())
        return std::nullopt;
    return value;
#endif
}

} // namespace

std::optional<double> TextToFloat(std::u16string_view text, char16_t decimalSeparator)
{
    Scanner scanner(text);
    scanner.skipBlanks();
    const bool negative = scanner.take(u'-');
    if (!negative)
        scanner.take(u'+');
    const std::string integer = scanner.takeDigits();
    const bool hasSeparator = scanner.take(decimalSeparator);
    const std::string fraction = hasSeparator ? scanner.takeDigits() : std::string();
    if (integer.empty() && !hasSeparator)
        return std::nullopt;

    std::string exponentDigits;
    bool negativeExponent = false;
    const bool hasExponent = scanner.take(u'e') || scanner.take(u'E');
    if (hasExponent) {
        negativeExponent = scanner.take(u'-');
        if (!negativeExponent)
            scanner.take(u'+');
        exponentDigits = scanner.takeDigits();
        if (exponentDigits.empty())
            return std::nullopt;
    }
    scanner.skipBlanks();
    if (!scanner.atEnd())
        return std::nullopt;

    // A lone separator reads as zero.
    std::string normalised = negative ? "-" : "";
    normalised += integer.empty() ? std::string_view("0") : std::string_view(integer);
    if (!fraction.empty()) {
        normalised += '.';
        normalised += fraction;
    }
    if (hasExponent) {
        normalised += negativeExponent ? "e-" : "e";
        normalised += exponentDigits;
    }

    if (const std::optional<double> value = correctlyRounded(normalised))
        return value;
    // Out of range: too small quietly gives zero; too large is no number.
    const long long exponent
        = negativeExponent ? -saturatedValue(exponentDigits) : saturatedValue(exponentDigits);
    const std::optional<long long> leading = leadingDigitExponent(integer, fraction);
    if (leading && *leading + exponent >= 0)
        return std::nullopt;
    return negative ? -0.0 : 0.0;
}
