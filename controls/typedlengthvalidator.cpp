#include "controls/typedlengthvalidator.h"

QValidator::State TypedLengthValidator::validate(QString &input, int &) const
{
    if (m_limit <= 0 || input.size() <= m_limit || !m_userIsEditing())
        return Acceptable;
    return Invalid;
}
