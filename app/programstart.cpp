#include "app/programstart.h"

#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

// The line printed when no display could be opened, naming the display that was tried.
QString noDisplayMessage()
{
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty())
        return QStringLiteral("tessilor: no display to open: neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set; start it from a graphical session");
    QStringList displays;
    // A platform chosen by hand may be the one that failed.
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty())
        displays << QStringLiteral("QT_QPA_PLATFORM=") + platform;
    if (!wayland.isEmpty())
        displays << QStringLiteral("WAYLAND_DISPLAY=") + wayland;
    if (!x11.isEmpty())
        displays << QStringLiteral("DISPLAY=") + x11;
    return QStringLiteral("tessilor: cannot open the display (%1)").arg(displays.join(u", "));
}

// While Qt starts, its messages are held back: if it cannot open a display they would only
// bury the one line that matters under advice that does not apply.
void watchStart(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplayMessage()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    Q_UNUSED(context);
    heldMessages.append({type, text});
}

} // namespace

ProgramStart::ProgramStart(const char *programName)
    : m_programName(programName ? programName : "tessilor")
{
    m_arguments[0] = m_programName.data();
    m_arguments[1] = nullptr;
    previousHandler = qInstallMessageHandler(watchStart);
}

ProgramStart::~ProgramStart()
{
    started();
}

void ProgramStart::started()
{
    if (!m_watching)
        return;
    m_watching = false;
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext noContext;
    for (const HeldMessage &message : std::exchange(heldMessages, {})) {
        if (previousHandler)
            previousHandler(message.type, noContext, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
}
