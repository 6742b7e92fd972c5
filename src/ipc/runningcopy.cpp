/*
 * A later start reaches the running copy by two routes that end in one signal, comeBackAsked.
 * listen() sets up the socket first and then, where a session bus is connected, exports a
 * BusObject and asks for a name there. askToComeBack() tries the bus and falls back to the socket,
 * where the request is a text line that heard() parses. The names on both routes derive from the
 * key, so both copies must pass the same one.
 */
#include "ipc/runningcopy.h"

#include "ipc/peersocket.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFileInfo>

#include <unistd.h>

namespace {

const QString BusInterface = QStringLiteral("org.scriblet.Scriblet");
const QString BusPath = QStringLiteral("/Scriblet");
const QByteArray ComeBack = "come-back ";
constexpr int BusTimeoutMs = 3000;

QString busName(const QString &key)
{
    return BusInterface + QStringLiteral(".Notes_") + key;
}

// The session bus where one runs. Without its address the bus library would
// launch a bus of its own, which would outlive the program.
QDBusConnection *sessionBus()
{
    static QDBusConnection none(QString{});
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool known = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists());
    // Chosen on the first call and kept: a bus that appears later is not picked up, while a lost
    // connection shows in isConnected().
    static QDBusConnection bus = known ? QDBusConnection::sessionBus() : none;
    return bus.isConnected() ? &bus : nullptr;
}

} // namespace

// The object a later start calls over the session bus. The bus is this
// user's, and the caller's user is checked all the same.
class RunningCopy::BusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.scriblet.Scriblet")
public:
    explicit BusObject(RunningCopy &copy)
        : QObject(&copy)
        , m_copy(copy)
    {
    }

public slots:
    Q_SCRIPTABLE void ComeBack(uint userTime)
    {
        // A direct C++ call has no D-Bus connection or message from which to learn the caller.
        if (!calledFromDBus())
            return;
        const auto uid = connection().interface()->serviceUid(message().service());
        if (uid.isValid() && uid.value() == ::geteuid())
            emit m_copy.comeBackAsked(userTime);
    }

private:
    RunningCopy &m_copy;
};

RunningCopy::RunningCopy(QObject *parent)
    : QObject(parent)
{
}

RunningCopy::~RunningCopy() = default;

QByteArray RunningCopy::socketName(const QString &key)
{
    return "scriblet-" + QByteArray::number(::geteuid()) + '-' + key.toLatin1();
}

void RunningCopy::listen(const QString &key)
{
    if (m_socket)
        return;
    m_socket = new PeerSocketServer(this);
    connect(m_socket, &PeerSocketServer::received, this, &RunningCopy::heard);
    m_socket->listen(socketName(key));
    QDBusConnection *bus = sessionBus();
    if (!bus)
        return;
    m_busObject = new BusObject(*this);
    // Exported before the name is asked for, so that whoever finds the name can already call
    // ComeBack.
    if (bus->registerObject(BusPath, m_busObject, QDBusConnection::ExportScriptableSlots))
        bus->registerService(busName(key));
}

void RunningCopy::heard(const QByteArray &line)
{
    if (!line.startsWith(ComeBack))
        return;
    bool ok = false;
    // "come-back 42" gives 42; an empty or non-numeric rest leaves ok false and the line is
    // dropped.
    const uint userTime = line.mid(ComeBack.size()).toUInt(&ok);
    if (ok)
        emit comeBackAsked(userTime);
}

bool RunningCopy::askToComeBack(const QString &key, quint32 userTime)
{
    if (QDBusConnection *bus = sessionBus()) {
        QDBusMessage call
            = QDBusMessage::createMethodCall(busName(key), BusPath, BusInterface, QStringLiteral("ComeBack"));
        call << uint(userTime);
        // Blocks the caller for up to three seconds. An error reply, as when nobody owns the name,
        // leads on to the socket.
        if (bus->call(call, QDBus::Block, BusTimeoutMs).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return PeerSocket::send(socketName(key), ComeBack + QByteArray::number(userTime));
}

#include "runningcopy.moc"
