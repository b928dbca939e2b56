#ifndef NUMEDIT_TEXTCONVERSION_H
#define NUMEDIT_TEXTCONVERSION_H

#include <optional>
#include <string_view>

// Reads a whole text as a finite number: blanks (spaces only), an optional sign, digits with
// an optional decimal separator and more digits (a lone separator reads as 0), an optional
// exponent, blanks. Correctly rounded, and independent of the locale but for the separator.
// Returns nothing for any other text and for a value too large for a double.
std::optional<double> TextToFloat(std::u16string_view text, char16_t decimalSeparator);

#endif // NUMEDIT_TEXTCONVERSION_H
