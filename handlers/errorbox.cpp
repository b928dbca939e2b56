#include "handlers/errorbox.h"

#include "exceptions/exceptions.h"

std::optional<std::string> ErrorBox::open(std::exception_ptr failure)
{
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort &) {
        return std::nullopt;
    } catch (const Exception &error) {
        // The whole message, even where it holds a NUL.
        message = error.message();
    } catch (const std::exception &error) {
        message = error.what();
    } catch (...) { }
    if (m_open)
        return std::nullopt;
    m_open = true;
    return text(message);
}

std::string ErrorBox::text(std::string_view message)
{
    std::string shown(message);
    // Compared as bytes: every byte of a character outside ASCII sorts after ".".
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}
