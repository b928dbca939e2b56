/*
 * Asks m_userIsEditing only about a text longer than a positive limit.
 */
#include "controls/typedlengthvalidator.h"

QValidator::State TypedLengthValidator::validate(QString &input, int &) const
{
    if (m_maxLength <= 0 || input.size() <= m_maxLength || !m_userIsEditing())
        return Acceptable;
    return Invalid;
}
