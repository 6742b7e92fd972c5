#include "platform/peersocket.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a peer has to send its line once connected.
constexpr int ReadTimeoutMs = 1000;

// The address of name in the abstract namespace: a leading NUL, then the
// name. len receives the address's length.
sockaddr_un abstractAddress(const QByteArray &name, socklen_t &len)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t size = std::min(size_t(name.size()), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.constData(), size);
    len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

// True when the process at the other end of fd runs as this user.
bool peerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t len = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == ::geteuid();
}

// One line from fd, waiting a moment for it; empty on a timeout or without
// a line feed within the limit.
QByteArray readLine(int fd)
{
    QByteArray line;
    char buffer[PeerSocket::MaxLine];
    while (line.size() < PeerSocket::MaxLine) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ReadTimeoutMs) <= 0)
            return QByteArray();
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return QByteArray();
        line.append(buffer, n);
        if (const qsizetype end = line.indexOf('\n'); end >= 0)
            return line.left(end);
    }
    return QByteArray();
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

PeerSocketServer::PeerSocketServer(QObject *parent)
    : QObject(parent)
{
}

PeerSocketServer::~PeerSocketServer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PeerSocketServer::listen(const QByteArray &name)
{
    if (m_fd >= 0)
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    socklen_t len = 0;
    const sockaddr_un address = abstractAddress(name, len);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), len) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PeerSocketServer::acceptOne);
    return true;
}

void PeerSocketServer::acceptOne()
{
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // Another user's process is not heard at all.
    const QByteArray line = peerIsThisUser(fd) ? readLine(fd) : QByteArray();
    ::close(fd);
    if (!line.isEmpty())
        emit received(line);
}

namespace PeerSocket {

bool send(const QByteArray &name, const QByteArray &line)
{
    if (line.size() >= MaxLine || line.contains('\n'))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    socklen_t len = 0;
    const sockaddr_un address = abstractAddress(name, len);
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), len);
    while (result != 0 && errno == EINTR);
    // Nothing is told to a name that another user holds.
    const bool sent = result == 0 && peerIsThisUser(fd) && writeAll(fd, line + '\n');
    ::close(fd);
    return sent;
}

} // namespace PeerSocket
