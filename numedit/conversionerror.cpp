#include "numedit/conversionerror.h"

#include <string>

EConvertError notAFloatingPointValue(std::u16string_view text, CanDraw canDraw)
{
    const std::u16string quoted
        = std::u16string(quoteStart) + visibleText(text, canDraw) + std::u16string(quoteEnd);
    return EConvertError("'" + toUtf8(quoted) + "' is not a valid floating point value");
}
