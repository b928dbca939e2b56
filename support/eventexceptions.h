#ifndef SUPPORT_EVENTEXCEPTIONS_H
#define SUPPORT_EVENTEXCEPTIONS_H

#include <exception>

// Takes the exceptions that escape the program's event handlers. The application object
// implements it; our controls find it through QCoreApplication::instance().
class ExceptionHandler
{
public:
    virtual void handleException(std::exception_ptr exception) = 0;

protected:
    ~ExceptionHandler() = default;
};

// Hands an exception caught at the edge of a control's own event handling to the
// application's ExceptionHandler, or to the log when the application has none.
void reportEventException(std::exception_ptr exception);

// Runs an event handler. An exception must never unwind through Qt's own code, so whatever
// escapes is reported here; returns whether the handler completed.
template<typename Handler> bool runEventHandler(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        reportEventException(std::current_exception());
        return false;
    }
}

#endif // SUPPORT_EVENTEXCEPTIONS_H
