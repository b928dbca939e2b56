#ifndef NUMEDIT_CONVERSIONERROR_H
#define NUMEDIT_CONVERSIONERROR_H

#include "exceptions/exceptions.h"
#include "numedit/visibletext.h"

#include <string_view>

// The marks that isolate the user's text inside the conversion error's message: a first-strong
// isolate and its pop, so that neither the text's direction nor any mark in it reorders the
// sentence. The user's own isolates are written out, so these are the message's only ones.
inline constexpr std::u16string_view quoteStart = u"\u2068";
inline constexpr std::u16string_view quoteEnd = u"\u2069";

// The error of a box whose text is no number: "'...' is not a valid floating point value", the
// whole text quoted in its visible form between the isolating marks. The text is
// concatenated, never used as a format: it is whatever the user pasted.
EConvertError notAFloatingPointValue(std::u16string_view text, CanDraw canDraw = nullptr);

#endif // NUMEDIT_CONVERSIONERROR_H
