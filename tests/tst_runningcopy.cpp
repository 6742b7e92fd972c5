#include "files/noteskey.h"
#include "ipc/peersocket.h"
#include "ipc/runningcopy.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t Nobody = 65534;

// The key of fresh notes of the test's own.
QString freshKey(const QTemporaryDir &dir)
{
    return NotesKey::of(dir.filePath(QStringLiteral("scriblet.dat"))).meetingName();
}

sockaddr_un abstractAddress(const QByteArray &name, socklen_t &len)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// Runs body in a child process that runs as another user (nobody); only
// system calls there. Returns the child's id; it has done its part once a
// byte came through ready.
pid_t asAnotherUser(int ready, const std::function<void()> &body)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (::setresgid(Nobody, Nobody, Nobody) != 0 || ::setresuid(Nobody, Nobody, Nobody) != 0)
        ::_exit(2);
    body();
    const char done = 1;
    (void)!::write(ready, &done, 1);
    ::pause(); // holds what it opened until ended
    ::_exit(0);
}

// A client of this user connected to the socket name; -1 when none listens.
int connectTo(const QByteArray &name)
{
    socklen_t len = 0;
    const sockaddr_un address = abstractAddress(name, len);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), len) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// A running copy on fresh notes, listening on its socket.
struct ListeningCopy {
    QTemporaryDir dir;
    RunningCopy copy;
    QSignalSpy asked{&copy, &RunningCopy::comeBackAsked};
    QByteArray name = RunningCopy::socketName(freshKey(dir));
    ListeningCopy() { copy.listen(freshKey(dir)); }
};

void waitForByte(int fd)
{
    char c;
    QCOMPARE(::read(fd, &c, 1), 1);
}

void end(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

// A later start asks the running copy on the same notes to come back, with
// its user time; nobody else is heard, and nobody else is told.
class RunningCopyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The socket alone, as where no session bus runs (CI as root).
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void laterStartIsHeardWithItsTime()
    {
        QTemporaryDir dir;
        RunningCopy copy;
        QSignalSpy asked(&copy, &RunningCopy::comeBackAsked);
        copy.listen(freshKey(dir));
        QVERIFY(RunningCopy::askToComeBack(freshKey(dir), 123456));
        QVERIFY(asked.wait(5000));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toUInt(), 123456u);
    }

    // Other notes have another name: no copy answers there.
    void otherNotesAreNotAsked()
    {
        QTemporaryDir dir, other;
        RunningCopy copy;
        QSignalSpy asked(&copy, &RunningCopy::comeBackAsked);
        copy.listen(freshKey(dir));
        QVERIFY(!RunningCopy::askToComeBack(freshKey(other), 1));
        QTest::qWait(200);
        QVERIFY(asked.isEmpty());
    }

    // Whatever else reaches the socket is dropped.
    void otherLinesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("no time") << QByteArray("come-back ");
        QTest::newRow("not a number") << QByteArray("come-back soon");
        QTest::newRow("too large") << QByteArray("come-back 99999999999");
        QTest::newRow("another request") << QByteArray("quit 5");
    }
    void otherLinesAreDropped()
    {
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        RunningCopy copy;
        QSignalSpy asked(&copy, &RunningCopy::comeBackAsked);
        copy.listen(freshKey(dir));
        QVERIFY(PeerSocket::send(RunningCopy::socketName(freshKey(dir)), line));
        QTest::qWait(200);
        QVERIFY(asked.isEmpty());
        // The copy still hears a proper request afterwards.
        QVERIFY(RunningCopy::askToComeBack(freshKey(dir), 7));
        QVERIFY(asked.wait(5000));
    }

    // A client of this user that sends a byte every 0.3 s, slower than any
    // start, holds up nothing: a later start is heard while it still sends,
    // and the slow one is cut off before its line is whole.
    void slowClientHoldsNothing()
    {
        ListeningCopy listening;
        RunningCopy &copy = listening.copy;
        QSignalSpy &asked = listening.asked;
        const QByteArray &name = listening.name;
        std::atomic<bool> connected{false}, sentWhole{false};
        std::thread slow([&] {
            const int fd = connectTo(name);
            connected = fd >= 0;
            const QByteArray line = "come-back 99999999\n";
            qsizetype sent = 0;
            while (
                fd >= 0 && sent < line.size() && ::send(fd, line.constData() + sent, 1, MSG_NOSIGNAL) == 1) {
                ++sent;
                ::usleep(300'000);
            }
            sentWhole = sent == line.size();
            ::close(fd);
        });
        QTRY_VERIFY(connected);
        bool wholeWhenHeard = true;
        connect(&copy, &RunningCopy::comeBackAsked, this, [&] { wholeWhenHeard = sentWhole; });
        QVERIFY(PeerSocket::send(name, "come-back 5"));
        const bool heard = asked.wait(10000);
        slow.join();
        QVERIFY(heard);
        QVERIFY2(!wholeWhenHeard, "the later start was heard only after the slow client had sent its line");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toUInt(), 5u);
    }

    // Clients of this user that connect and never send, more than are read
    // at once, keep no later start out: each is dropped after a while.
    void silentClientsKeepNoStartOut()
    {
        ListeningCopy listening;
        QSignalSpy &asked = listening.asked;
        const QByteArray &name = listening.name;
        // (Connected, and the later start sent, from a thread of its own:
        // a connect waits while the socket's queue is full.)
        std::vector<int> silent;
        std::atomic<bool> allConnected{false}, sent{false};
        std::thread clients([&] {
            for (int i = 0; i < 10; ++i)
                silent.push_back(connectTo(name));
            allConnected = true;
            sent = PeerSocket::send(name, "come-back 6");
        });
        QTRY_VERIFY(allConnected);
        const bool heard = asked.wait(10000);
        clients.join();
        for (const int fd : silent)
            ::close(fd);
        QVERIFY(sent);
        QVERIFY(heard);
        QCOMPARE(asked[0][0].toUInt(), 6u);
    }

    // Another user can reach the abstract name, and is not heard.
    void anotherUsersRequestIsNotHeard()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to run a part as another user");
        QTemporaryDir dir;
        RunningCopy copy;
        QSignalSpy asked(&copy, &RunningCopy::comeBackAsked);
        copy.listen(freshKey(dir));
        socklen_t len = 0;
        const sockaddr_un address = abstractAddress(RunningCopy::socketName(freshKey(dir)), len);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = asAnotherUser(ready[1], [&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), len) == 0)
                (void)!::write(fd, "come-back 42\n", 13);
        });
        waitForByte(ready[0]);
        QTest::qWait(300);
        end(child);
        ::close(ready[0]);
        ::close(ready[1]);
        QVERIFY(asked.isEmpty());
    }

    // A name that another user holds is told nothing.
    void anotherUsersListenerIsNotTold()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to run a part as another user");
        QTemporaryDir dir;
        const QByteArray name = RunningCopy::socketName(freshKey(dir));
        socklen_t len = 0;
        const sockaddr_un address = abstractAddress(name, len);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = asAnotherUser(ready[1], [&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ::bind(fd, reinterpret_cast<const sockaddr *>(&address), len);
            ::listen(fd, 4);
        });
        waitForByte(ready[0]);
        const bool told = PeerSocket::send(name, "come-back 42");
        end(child);
        ::close(ready[0]);
        ::close(ready[1]);
        QVERIFY(!told);
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_MAIN(RunningCopyTest)
#include "tst_runningcopy.moc"
