#include "app/sessionbus.h"

#include "support/isolatedtext.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a bus may take to answer the first words of D-Bus's handshake: a bus that answers
// at all answers in well under a millisecond.
constexpr std::chrono::milliseconds answerTime(300);

// A bus at a socket that is not there: D-Bus then fails at once.
QByteArray busAt(const QString &socketPath)
{
    return "unix:path=" + QFile::encodeName(socketPath);
}

// The socket of the first address of the list, "unix:path=..." or "unix:abstract=...":
// the kinds of a session's own bus. Nothing for any other kind, which is left to D-Bus.
std::optional<sockaddr_un> socketOf(const QByteArray &addresses)
{
    const QByteArray first = addresses.split(';').front();
    if (!first.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray &option : first.mid(5).split(',')) {
        const bool abstract = option.startsWith("abstract=");
        if (!abstract && !option.startsWith("path="))
            continue;
        const QByteArray name
            = QByteArray::fromPercentEncoding(option.mid(option.indexOf('=') + 1));
        sockaddr_un socketAddress {};
        socketAddress.sun_family = AF_UNIX;
        // An abstract name starts with a NUL in the address.
        const std::size_t offset = abstract ? 1 : 0;
        if (name.isEmpty() || std::size_t(name.size()) + offset >= sizeof socketAddress.sun_path)
            return std::nullopt;
        std::memcpy(socketAddress.sun_path + offset, name.constData(), std::size_t(name.size()));
        return socketAddress;
    }
    return std::nullopt;
}

// Whether something at the socket answers D-Bus's first request, whatever it says: a stopped
// daemon, or a socket that takes connections and never answers, would keep Qt waiting for
// ever. A socket that refuses, or is not there, is no hang: D-Bus reports it at once.
bool answersOrRefuses(const sockaddr_un &socketAddress)
{
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return true;
    bool answered = true;
    if (connect(descriptor, reinterpret_cast<const sockaddr *>(&socketAddress),
                sizeof socketAddress)
        == 0) {
        std::string request = std::string(1, '\0') + "AUTH EXTERNAL ";
        for (const char digit : std::to_string(getuid())) {
            constexpr char hexDigits[] = "0123456789abcdef";
            request += hexDigits[static_cast<unsigned char>(digit) >> 4];
            request += hexDigits[static_cast<unsigned char>(digit) & 0xf];
        }
        request += "\r\n";
        pollfd watched {descriptor, POLLIN, 0};
        int ready = -1;
        if (send(descriptor, request.data(), request.size(), MSG_NOSIGNAL)
            == ssize_t(request.size())) {
            do
                ready = poll(&watched, 1, int(answerTime.count()));
            while (ready < 0 && errno == EINTR);
        }
        answered = ready != 0;
    } else {
        // A socket whose queue of connections is full takes none.
        answered = errno != EAGAIN;
    }
    close(descriptor);
    return answered;
}

} // namespace

void leaveSessionBusUnstarted()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/%1").arg(getuid());
    const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (named.isEmpty()) {
        // Where a session keeps its bus: named while it is not there, D-Bus fails at once
        // instead of starting one.
        const QString sessionBus = runtime + QStringLiteral("/bus");
        if (!QFileInfo::exists(sessionBus))
            qputenv("DBUS_SESSION_BUS_ADDRESS", busAt(sessionBus));
        return;
    }
    const std::optional<sockaddr_un> bus = socketOf(named);
    if (!bus || answersOrRefuses(*bus))
        return;
    std::fprintf(stderr,
                 "tessilor: the session bus does not answer (DBUS_SESSION_BUS_ADDRESS=%s); "
                 "starting without it, so screen readers cannot reach the window\n",
                 qPrintable(visibleText(QString::fromLocal8Bit(named))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", busAt(runtime + QStringLiteral("/tessilor-no-bus")));
}
