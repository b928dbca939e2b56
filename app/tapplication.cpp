#include "app/tapplication.h"

#include "points/exceptions.h"

#include <QMessageBox>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

int TApplication::run(const std::function<std::unique_ptr<QWidget>()> &createMainWindow)
{
    try {
        m_mainWindow = createMainWindow();
        m_mainWindow->show();
        exec();
    } catch (...) {
        handleException(std::current_exception());
    }
    return 0;
}

void TApplication::handleException(std::exception_ptr exception)
{
    QString message;
    try {
        std::rethrow_exception(exception);
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) { }
    if (m_errorBoxOpen)
        return;
    m_errorBoxOpen = true;
    showErrorBox(errorBoxText(message));
    m_errorBoxOpen = false;
}

// Last resort only: our controls catch what their handlers throw before it reaches Qt.
bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

QString TApplication::errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void TApplication::showErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationDisplayName(), text, QMessageBox::Ok,
                    activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
