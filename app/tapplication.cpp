#include "app/tapplication.h"

#include "app/broughtfontsuse.h"

#include "support/broughtfonts.h"
#include "support/isolatedtext.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>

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
    const std::optional<std::string> text = m_errorBox.open(exception);
    if (!text)
        return;
    const auto closed = qScopeGuard([this] { m_errorBox.close(); });
    showErrorBox(QString::fromUtf8(text->data(), qsizetype(text->size())));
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
    return QString::fromStdString(ErrorBox::text(message.toStdString()));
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
