#ifndef APP_TAPPLICATION_H
#define APP_TAPPLICATION_H

#include "handlers/errorbox.h"
#include "support/eventexceptions.h"

#include <QApplication>
#include <QTranslator>
#include <QWidget>

#include <functional>
#include <memory>

// The application object: it runs the program and shows every failure that reaches it in
// one standard error box, the application's display name as its caption.
class TApplication : public QApplication, public ExceptionHandler
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // Creates and shows the main window, which the application then owns, and runs the
    // event loop until it is closed. Any failure is shown. Always returns 0.
    int run(const std::function<std::unique_ptr<QWidget>()> &createMainWindow);

    // Shows the exception's message, or an empty box for anything that is not a
    // std::exception. EAbort is silent. A failure while the box is open is not shown.
    void handleException(std::exception_ptr exception) override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The message with a full stop added when it ends in a character sorting after ".".
    static QString errorBoxText(const QString &message);

protected:
    // Shows the modal box over the main window; tests observe the text here instead.
    virtual void showErrorBox(const QString &text);

private:
    QTranslator m_qtTranslation;
    std::unique_ptr<QWidget> m_mainWindow;
    ErrorBox m_errorBox;
};

#endif // APP_TAPPLICATION_H
