#include "app/programstart.h"

#include "controls/isolatedtext.h"

#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>

#include <algorithm>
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

// An environment variable as the line shows it: a line break or an escape sequence in it
// must neither split the line nor act on the terminal.
QString shownVariable(const char *name)
{
    return QString::fromLatin1(name) + u'=' + visibleText(qEnvironmentVariable(name));
}

// The line printed when Qt could not start, naming what was tried. Qt's own messages say
// whether it found the platform plugin, and so whether the plugin or the display failed.
QString startFailureMessage()
{
    const bool pluginMissing = std::any_of(
        heldMessages.cbegin(), heldMessages.cend(), [](const HeldMessage &message) {
            return message.text.startsWith(QLatin1String("Could not find the Qt platform plugin"));
        });
    const bool platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (pluginMissing) {
        const QString missing = QStringLiteral("tessilor: Qt's platform plugin is not installed");
        return platformChosen ? missing + " (" + shownVariable("QT_QPA_PLATFORM") + ")" : missing;
    }
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        return QStringLiteral("tessilor: no display to open: neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set; start it from a graphical session");
    QStringList tried;
    // A platform chosen by hand may be the one that failed.
    if (platformChosen)
        tried << shownVariable("QT_QPA_PLATFORM");
    if (wayland)
        tried << shownVariable("WAYLAND_DISPLAY");
    if (x11)
        tried << shownVariable("DISPLAY");
    return QStringLiteral("tessilor: cannot open the display (%1)").arg(tried.join(u", "));
}

// While Qt starts, its messages are held back: if it cannot open a display they would only
// bury the one line that matters under advice that does not apply.
void watchStart(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(startFailureMessage()));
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
