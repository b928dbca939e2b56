#include "app/programstart.h"

#include "app/sessionbus.h"
#include "support/broughtfonts.h"
#include "support/isolatedtext.h"

#include <QGuiApplication>
#include <QList>
#include <QMessageLogContext>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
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
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A Wayland session without XWayland, where Qt has no Wayland platform (the portable
    // build never has one): installing Qt's plugins would not help.
    if (pluginMissing && wayland && !x11 && !platformChosen)
        return QStringLiteral("tessilor: no X11 display to open: only %1 is set, and Tessilor "
                              "draws through X11; start it where XWayland runs (DISPLAY set)")
            .arg(shownVariable("WAYLAND_DISPLAY"));
    if (pluginMissing) {
        const QString missing = QStringLiteral("tessilor: Qt's platform plugin is not installed");
        return platformChosen ? missing + " (" + shownVariable("QT_QPA_PLATFORM") + ")" : missing;
    }
    // A platform chosen by hand may name a display of its own (xcb:display=:99) or need none.
    if (!x11 && !wayland && !platformChosen)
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

// Exits with the line that says why Qt could not start, leaving out what Qt said.
[[noreturn]] void failStart()
{
    std::fprintf(stderr, "%s\n", qPrintable(startFailureMessage()));
    std::fflush(stderr);
    std::_Exit(1);
}

// While Qt starts, its messages are held back: if it cannot open a display they would only
// bury the one line that matters under advice that does not apply.
void watchStart(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        failStart();
    Q_UNUSED(context);
    heldMessages.append({type, text});
}

// The largest scale Qt is let draw at: beyond it the window is larger than any screen, and
// Qt takes minutes to lay it out.
constexpr double largestScale = 16;

// A scale that Qt would take for one and then draw nothing with, crash on, or lay out for
// ever (nan, 0, -1, 1e308) is refused in one line, and the desktop's own scale is used.
void refuseAnOddScale()
{
    const QByteArray named = qgetenv("QT_SCALE_FACTOR");
    if (named.isEmpty())
        return;
    bool isNumber = false;
    const double scale = named.toDouble(&isNumber);
    if (isNumber && std::isfinite(scale) && scale > 0 && scale <= largestScale)
        return;
    std::fprintf(stderr,
                 "tessilor: %s is no scale (a number above 0 and at most %g); drawing at the "
                 "desktop's own\n",
                 qPrintable(shownVariable("QT_SCALE_FACTOR")), largestScale);
    qunsetenv("QT_SCALE_FACTOR");
}

// The fewest bits of colour a pixel needs for Qt to draw the window: with 8, every paint
// fails and the window stays black.
constexpr int leastColourDepth = 15;

// Qt's note that the system's font folder is missing, and that it ships no fonts: not so for
// a program that brings its fonts and reads none of the system's.
bool isUntrueOfThisProgram(const QString &text)
{
    return BroughtFonts::areUsedAlone()
        && text.startsWith(QLatin1String("QFontDatabase: Cannot find font directory"));
}

void passOn(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (isUntrueOfThisProgram(text))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

ProgramStart::ProgramStart(const char *programName)
    : m_programName(programName ? programName : "tessilor")
{
    leaveSessionBusUnstarted();
    refuseAnOddScale();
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
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A platform that started without a screen, such as linuxfb without a framebuffer,
    // would abort at the first window.
    if (!screen)
        failStart();
    if (screen->depth() < leastColourDepth) {
        std::fprintf(stderr,
                     "tessilor: cannot draw on this display: it has %d-bit colour, and Tessilor "
                     "needs at least %d\n",
                     screen->depth(), leastColourDepth);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Qt reads its font folder when it is first asked for a font, which may come later.
    qInstallMessageHandler(BroughtFonts::areUsedAlone() ? passOn : previousHandler);
    const QMessageLogContext noContext;
    for (const HeldMessage &message : std::exchange(heldMessages, {}))
        passOn(message.type, noContext, message.text);
}
