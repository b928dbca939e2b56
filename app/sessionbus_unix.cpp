#include "app/sessionbus.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

void leaveSessionBusUnstarted()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/%1").arg(getuid());
    // Where a session keeps its bus: named while it is not there, D-Bus fails at once
    // instead of starting one.
    const QString bus = runtime + QStringLiteral("/bus");
    if (!QFileInfo::exists(bus))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(bus));
}
