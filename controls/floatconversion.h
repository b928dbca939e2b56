#ifndef CONTROLS_FLOATCONVERSION_H
#define CONTROLS_FLOATCONVERSION_H

#include <QChar>
#include <QStringView>

#include <optional>

// Reads a whole text as a finite number: blanks (spaces only), an optional sign, digits with
// an optional decimal separator and more digits (a lone separator reads as 0), an optional
// exponent, blanks. Correctly rounded, and independent of the locale but for the separator.
// Returns nothing for any other text and for a value too large for a double.
std::optional<double> TextToFloat(QStringView text, QChar decimalSeparator);

#endif // CONTROLS_FLOATCONVERSION_H
