#ifndef EXCEPTIONS_EXCEPTIONS_H
#define EXCEPTIONS_EXCEPTIONS_H

#include <exception>
#include <string>
#include <utility>

// The program's failures. Each carries the text that the error box shows, in UTF-8.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message)
        : m_message(std::move(message))
    { }

    const char *what() const noexcept override { return m_message.c_str(); }
    const std::string &message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A text that is not a number where one is expected.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// An arithmetic result that cannot be held where it has to go.
class EInvalidOp : public Exception
{
public:
    EInvalidOp()
        : Exception("Invalid floating point operation")
    { }
};

// A deliberate, silent abandonment of the current operation; never shown.
class EAbort : public Exception
{
public:
    EAbort()
        : Exception("Operation aborted")
    { }
};

#endif // EXCEPTIONS_EXCEPTIONS_H
