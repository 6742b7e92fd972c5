#pragma once

#include <QObject>
#include <QString>

class PeerSocketServer;

/// The running copy of the program hears a later start on the same notes,
/// which asks it to bring its window back. The request comes over the
/// session bus where there is one, and over a socket only this user can
/// reach (PeerSocket) either way, so that a start without a bus (a root
/// shell, a system without a session bus) still finds it. Both names are
/// keyed by the notes (NotesKey::meetingName) and the user.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    explicit RunningCopy(QObject *parent = nullptr);
    ~RunningCopy() override;

    /// Starts hearing requests for the notes of key.
    void listen(const QString &key);

    /// Asks the copy that runs on the notes of key to come back, handing it
    /// userTime (the X server's time of the user's last action here). False
    /// when no copy of this user answered.
    static bool askToComeBack(const QString &key, quint32 userTime);

    /// The socket name for key (for tests).
    static QByteArray socketName(const QString &key);

signals:
    void comeBackAsked(quint32 userTime);

private:
    void heard(const QByteArray &line);

    class BusObject;
    PeerSocketServer *m_socket = nullptr;
    BusObject *m_busObject = nullptr;
};
