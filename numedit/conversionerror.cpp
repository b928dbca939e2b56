#include "numedit/conversionerror.h"

#include <string>
#include <utility>

EConvertError notAFloatingPointValue(std::u16string_view text, CanDraw canDraw)
{
    // Built by appending, with fewer temporaries than a chain of "+".
    std::u16string quoted(quoteStart);
    quoted += visibleText(text, canDraw);
    quoted += quoteEnd;
    std::string message = "'";
    message += toUtf8(quoted);
    message += "' is not a valid floating point value";
    return EConvertError(std::move(message));
}
