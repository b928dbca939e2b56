/*
 * Connects the box to the handlers: a key or change in the box runs a handler, which reads the
 * rating back through readRating, and whatever it throws ends in boxFailed.
 */
#include "handlers/calculator.h"

#include "numedit/conversionerror.h"

namespace {

constexpr int ratingLength = 4;

NumEditSettings boxSettings()
{
    NumEditSettings settings;
    settings.maxLength = ratingLength;
    return settings;
}

} // namespace

Calculator::Calculator()
    : m_box(*this, boxSettings())
    , m_handlers(*this)
{ }

void Calculator::closeError()
{
    m_errorBox.close();
    m_error.clear();
}

double Calculator::readRating()
{
    if (const std::optional<double> value = m_box.value())
        return *value;
    throw notAFloatingPointValue(m_box.text());
}

void Calculator::showResult(RatingHandlers::Team team, const std::string &text)
{
    m_results[std::size_t(team)] = text;
}

void Calculator::boxFailed(std::exception_ptr failure)
{
    // Nothing comes back for EAbort or while a box is open, and m_error then stays as it was.
    if (const std::optional<std::string> text = m_errorBox.open(failure))
        m_error = *text;
}
