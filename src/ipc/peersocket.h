#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

/// Lines between copies of the program that one user runs, over a Unix
/// socket in the abstract namespace: no file anywhere, and the name goes
/// when its holder ends, however it ends. Any user can reach an abstract
/// name, so each side asks the kernel who the other is (SO_PEERCRED) and
/// talks only to a process of its own user. A peer's line is read as it
/// comes in, never holding the event loop, and must be whole within a second.
class PeerSocketServer : public QObject {
    Q_OBJECT
public:
    explicit PeerSocketServer(QObject *parent = nullptr);
    ~PeerSocketServer() override;

    /// Listens on name; false when the name is taken or there are no sockets.
    bool listen(const QByteArray &name);

signals:
    /// A line (without its line feed) from a process of this user.
    void received(const QByteArray &line);

private:
    void acceptOne();
    void requestClosed();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    /// Requests being read now (each with its own time limit).
    int m_openRequests = 0;
};

namespace PeerSocket {

/// The longest line sent or heard.
constexpr int MaxLine = 256;

/// Sends line to the process of this user listening on name. False when
/// none listens, or the listener is another user's.
bool send(const QByteArray &name, const QByteArray &line);

} // namespace PeerSocket
