#include "controls/typedlengthvalidator.h"

QValidator::State TypedLengthValidator::validate(QString &input, int &) const
{
    if (m_exempt || m_limit <= 0 || input.size() <= m_limit)
        return Acceptable;
    return Invalid;
}
