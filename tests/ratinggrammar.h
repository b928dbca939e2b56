#ifndef TESTS_RATINGGRAMMAR_H
#define TESTS_RATINGGRAMMAR_H

#include "platform.h"

#include <cmath>
#include <optional>
#include <regex>
#include <string>

// The rating text rule stated a second time, independently of the edit box: a regular
// expression of the grammar, and the C library's strtod in the "C" locale on the normalised
// text. Texts are ASCII; anything else is no number. The separator is "." or ",". Keep texts
// short: std::regex recurses.
inline std::optional<double> ReferenceTextToFloat(const std::string &text, char separator)
{
    for (const char character : text) {
        if (static_cast<unsigned char>(character) > 0x7f)
            return std::nullopt;
    }
    const auto grammarFor = [](const std::string &s) {
        return std::regex("^ *([+-]?)(?:([0-9]+)(?:" + s + "([0-9]*))?|" + s
                          + "([0-9]*))(?:[eE]([+-]?[0-9]+))? *$");
    };
    static const std::regex pointGrammar = grammarFor("\\.");
    static const std::regex commaGrammar = grammarFor(",");
    if (separator != '.' && separator != ',')
        return std::nullopt;
    const std::regex &grammar = separator == '.' ? pointGrammar : commaGrammar;
    std::smatch parts;
    if (!std::regex_match(text, parts, grammar))
        return std::nullopt;
    const std::string fraction = parts[3].matched ? parts[3].str() : parts[4].str();
    const std::string normalised = parts[1].str() + (parts[2].length() ? parts[2].str() : "0") + "."
        + (fraction.empty() ? "0" : fraction) + "e" + (parts[5].matched ? parts[5].str() : "0");
    const double value = strtodInCLocale(normalised.c_str());
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

#endif // TESTS_RATINGGRAMMAR_H
