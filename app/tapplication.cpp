#include "app/tapplication.h"

#include "app/broughtfontsuse.h"

#include "exceptions/exceptions.h"
#include "support/broughtfonts.h"
#include "support/isolatedtext.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScopedValueRollback>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The fonts the program brings where the system lacks them (Windows) or Qt
    // reads none of the system's (the portable Linux executable).
    BroughtFonts::registerFolder(QStringLiteral(":/fonts"), broughtFontsUse());
    // Qt's own texts, such as the edit box's context menu, in the user's language; the
    // window's texts are the program's own.
    if (m_qtTranslation.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslation);
}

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
    } catch (const Exception &error) {
        // The whole message, even where it holds a NUL.
        const std::string &text = error.message();
        message = QString::fromUtf8(text.data(), qsizetype(text.size()));
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) { }
    if (m_errorBoxOpen)
        return;
    const QScopedValueRollback<bool> boxOpen(m_errorBoxOpen, true);
    showErrorBox(errorBoxText(message));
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

// The box is a child of the main window, so that every window manager and compositor puts
// it over the window, and its text is never read as markup: it may quote what the user
// pasted.
void TApplication::showErrorBox(const QString &text)
{
    QWidget *parent = activeWindow() ? activeWindow() : m_mainWindow.get();
    // The sentence is English, whatever the user's text quoted in it, and reads left to
    // right even on a right-to-left desktop: between two left-to-right marks neither the
    // quoted text's direction nor the box's decides where the full stop goes.
    const QString leftToRightMark(QChar(0x200e));
    const QString shown = text.isEmpty() ? text : leftToRightMark + text + leftToRightMark;
    auto *box = new QMessageBox(QMessageBox::Critical, applicationDisplayName(), shown,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    // The marks steer the drawing only; speech would read them out ("dot").
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(withoutDirectionMarks(shown));
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
}
