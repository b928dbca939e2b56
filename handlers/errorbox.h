#ifndef HANDLERS_ERRORBOX_H
#define HANDLERS_ERRORBOX_H

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// The application's standard error box, for every front end: what a failure that reached the
// application shows, and that one box is open at a time.
class ErrorBox
{
public:
    // The text of the box to open for a failure: its message, with a full stop added, or an
    // empty box for anything that is not a std::exception. Nothing for EAbort, which is
    // silent, and nothing while a box is open: a second failure is not shown.
    std::optional<std::string> open(std::exception_ptr failure);
    // The user has closed the box.
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

    // The message with a full stop added when it ends in a character sorting after ".".
    static std::string text(std::string_view message);

private:
    bool m_open = false;
};

#endif // HANDLERS_ERRORBOX_H
