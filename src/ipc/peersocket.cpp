#include "ipc/peersocket.h"

#include <QSocketNotifier>
#include <QTimer>

#include <functional>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a peer has to send its whole line once connected.
constexpr int ReadTimeoutMs = 1000;
// Requests read at once.
constexpr int MaxOpenRequests = 8;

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

// One request: the line a peer sends, read as it comes in without ever
// holding the event loop, and given up when it is not whole in time.
class PeerRequest : public QObject {
public:
    PeerRequest(
        int fd, std::function<void(const QByteArray &)> heard, std::function<void()> closed, QObject *parent)
        : QObject(parent)
        , m_fd(fd)
        , m_heard(std::move(heard))
        , m_closed(std::move(closed))
        , m_notifier(qintptr(fd), QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readSome(); });
        QTimer::singleShot(ReadTimeoutMs, this, [this] { finish(); });
    }
    ~PeerRequest() override
    {
        ::close(m_fd);
        m_closed();
    }

private:
    void readSome()
    {
        char buffer[PeerSocket::MaxLine];
        const ssize_t n = ::read(m_fd, buffer, sizeof(buffer));
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0)
            return finish();
        m_line.append(buffer, n);
        if (const qsizetype end = m_line.indexOf('\n'); end >= 0) {
            finish();
            if (end > 0)
                m_heard(m_line.left(end));
        } else if (m_line.size() >= PeerSocket::MaxLine) {
            finish();
        }
    }
    void finish()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    std::function<void(const QByteArray &)> m_heard;
    std::function<void()> m_closed;
    QSocketNotifier m_notifier;
    QByteArray m_line;
};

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
    // The requests still open go first: they count themselves off here.
    const QObjectList children = this->children();
    for (QObject *child : children)
        if (child != m_notifier)
            delete child;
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
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    // Another user's process is not heard at all.
    if (!peerIsThisUser(fd)) {
        ::close(fd);
        return;
    }
    new PeerRequest(
        fd, [this](const QByteArray &line) { emit received(line); }, [this] { requestClosed(); }, this);
    // Further peers wait in the listen queue while a few are read.
    if (++m_openRequests == MaxOpenRequests)
        m_notifier->setEnabled(false);
}

void PeerSocketServer::requestClosed()
{
    if (m_openRequests-- == MaxOpenRequests)
        m_notifier->setEnabled(true);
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
