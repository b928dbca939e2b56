/*
 * Finds the handler by a run-time cast of the application object, which gives null also when no
 * application exists; the exception is then rethrown locally to learn its type and message.
 */
#include "support/eventexceptions.h"

#include <QCoreApplication>
#include <QtDebug>

void reportEventException(std::exception_ptr exception)
{
    if (auto *handler = dynamic_cast<ExceptionHandler *>(QCoreApplication::instance())) {
        handler->handleException(exception);
        return;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        qCritical("Unhandled exception in an event handler: %s", error.what());
    } catch (...) {
        qCritical("Unhandled exception in an event handler");
    }
}
