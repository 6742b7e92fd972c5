// The atomic writer under the faults it exists for: a process killed at any
// moment, a stale side file, and the order of the flushes a power loss needs.
#include "platform/atomicfile.h"
#include "platform/platformerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

/// Runs AtomicFile::write in a child; kills it after delay unless it is done
/// (never, for a negative delay).
/// True when the child finished before the kill.
bool writeInChildAndKill(const QString &path, const QByteArray &content, std::chrono::microseconds delay)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            AtomicFile::write(path, content);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    if (delay.count() > 0)
        ::usleep(useconds_t(delay.count()));
    if (delay.count() >= 0) // a negative delay lets the child finish
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT
private slots:
    void killedAtAnyMomentLeavesOldOrNew()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        // Large contents widen the window between the first write and the rename.
        QByteArray contents[2] = {QByteArray(4 << 20, 'a'), QByteArray(4 << 20, 'b')};
        contents[0].append("old end");
        contents[1].append("new end");
        AtomicFile::write(path, contents[0]);

        // The time a child takes to start and finish a write sets the range
        // of the random kill times.
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < 2; ++i)
            QVERIFY(writeInChildAndKill(path, contents[1 - i], std::chrono::microseconds(-1)));
        const auto full
            = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin)
            / 2;

        QRandomGenerator random(7);
        int current = 0, finished = 0, killed = 0;
        for (int run = 0; run < 250; ++run) {
            const auto delay = std::chrono::microseconds(random.bounded(qint64(full.count() * 12 / 10 + 1)));
            const int next = 1 - current;
            const bool done = writeInChildAndKill(path, contents[next], delay);
            const QByteArray now = readAll(path);
            QVERIFY2(now == contents[current] || now == contents[next],
                qPrintable(QStringLiteral("run %1: %2 bytes, neither old nor new").arg(run).arg(now.size())));
            if (now == contents[next])
                current = next;
            else
                QVERIFY2(!done, "a finished write left the old content");
            (done ? finished : killed) += 1;
            const QStringList left = QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files);
            QVERIFY2(left.size() <= 1, qPrintable(left.join(u' ')));
        }
        qInfo("full write %lld us; %d runs finished, %d killed", qlonglong(full.count()), finished, killed);
        // Both outcomes must occur, or the kills never hit the write.
        QVERIFY(finished > 0);
        QVERIFY(killed > 0);
        // The next write after all that still succeeds.
        AtomicFile::write(path, "after");
        QCOMPARE(readAll(path), QByteArray("after"));
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(path)));
    }

    void staleSideFileIsReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.ini"));
        const QString side = AtomicFile::sideFilePath(path);
        writePlain(side, "left by a killed write");
        QVERIFY(QFile::setPermissions(side, QFile::ReadOwner));
        AtomicFile::write(path, "new");
        QCOMPARE(readAll(path), QByteArray("new"));
        QVERIFY(!QFile::exists(side));

        // A side file that is a link is replaced, the file it names untouched.
        const QString victim = dir.filePath(QStringLiteral("elsewhere"));
        writePlain(victim, "keep");
        QVERIFY(QFile::link(victim, side));
        AtomicFile::write(path, "newer");
        QCOMPARE(readAll(path), QByteArray("newer"));
        QCOMPARE(readAll(victim), QByteArray("keep"));
    }

    void aLinkStaysALink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("synced/notes.txt"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("synced")));
        writePlain(target, "old");
        const QString link = dir.filePath(QStringLiteral("scriblet.dat"));
        QVERIFY(QFile::link(QStringLiteral("synced/notes.txt"), link));
        AtomicFile::write(link, "new");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(link)));
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(target)));
    }

    void keepsThePermissionsOfTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        writePlain(path, "old");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0664) == 0);
        const mode_t old = ::umask(022);
        AtomicFile::write(path, "new");
        ::umask(old);
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0664));
    }

    // Root saving a user's notes (through sudo, say) leaves them the user's;
    // a group-shared file keeps its group and mode; a hard link sees the new
    // text.
    void keepsOwnerGroupModeAndLinks_data()
    {
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("another owner") << true << 0600 << false;
        QTest::newRow("group shared") << true << 0660 << false;
        QTest::newRow("hard link") << false << 0640 << true;
        QTest::newRow("hard link, another owner") << true << 0664 << true;
    }
    void keepsOwnerGroupModeAndLinks()
    {
        QFETCH(bool, otherOwner);
        QFETCH(int, mode);
        QFETCH(bool, hardLink);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("giving a file to another owner takes root");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        const QByteArray name = QFile::encodeName(path);
        writePlain(path, "old text");
        const uid_t uid = otherOwner ? 65534 : ::geteuid();
        const gid_t gid = otherOwner ? 65534 : ::getegid();
        QVERIFY(::chown(name.constData(), uid, gid) == 0);
        QVERIFY(::chmod(name.constData(), mode_t(mode)) == 0);
        const QString link = dir.filePath(QStringLiteral("elsewhere.dat"));
        if (hardLink)
            QVERIFY(::link(name.constData(), QFile::encodeName(link).constData()) == 0);
        struct stat before;
        QVERIFY(::stat(name.constData(), &before) == 0);

        AtomicFile::write(path, "new");
        struct stat after;
        QVERIFY(::stat(name.constData(), &after) == 0);
        QCOMPARE(after.st_uid, uid);
        QCOMPARE(after.st_gid, gid);
        QCOMPARE(after.st_mode & 07777, mode_t(mode));
        QCOMPARE(readAll(path), QByteArray("new"));
        if (hardLink) {
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(readAll(link), QByteArray("new"));
        }
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(path)));
        QVERIFY(!QFile::exists(AtomicFile::pendingRewritePath(path)));
    }

    // A copy killed while it rewrote a hard-linked file in place left part
    // of the new content in the file and all of it beside: the next start
    // finishes the write. A side file that never became the file just goes.
    void interruptedWriteIsRecovered_data()
    {
        QTest::addColumn<QByteArray>("inFile"); // empty: the file is gone
        QTest::addColumn<QByteArray>("pending"); // empty: no pending rewrite
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("half rewritten")
            << QByteArray("new cont") << QByteArray("new content, whole") << QByteArray("new content, whole");
        QTest::newRow("rewrite not begun, longer old file")
            << QByteArray("the old content was longer") << QByteArray("new") << QByteArray("new");
        QTest::newRow("file gone") << QByteArray() << QByteArray("new") << QByteArray("new");
        QTest::newRow("only a stale side file") << QByteArray("old") << QByteArray() << QByteArray("old");
    }
    void interruptedWriteIsRecovered()
    {
        QFETCH(QByteArray, inFile);
        QFETCH(QByteArray, pending);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        const QString link = dir.filePath(QStringLiteral("elsewhere.dat"));
        if (!inFile.isEmpty()) {
            writePlain(path, inFile);
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
        }
        if (!pending.isEmpty())
            writePlain(AtomicFile::pendingRewritePath(path), pending);
        writePlain(AtomicFile::sideFilePath(path), "part of a write that never finished");

        AtomicFile::recoverInterruptedWrite(path);
        QCOMPARE(readAll(path), expected);
        if (!inFile.isEmpty())
            QCOMPARE(readAll(link), expected);
        QVERIFY(!QFile::exists(AtomicFile::pendingRewritePath(path)));
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(path)));
    }

    // Only a regular file is replaced: a FIFO or a folder in the file's place,
    // or a link to one, is refused and left as it is.
    void refusesWhatIsNotARegularFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        const QString link = dir.filePath(QStringLiteral("scriblet.dat"));
        QVERIFY(QFile::link(fifo, link));
        for (const QString &path : {fifo, folder, link}) {
            bool refused = false;
            try {
                AtomicFile::write(path, "text");
            } catch (const PlatformError &e) {
                refused = e.description().contains(QStringLiteral("not a regular file"));
            }
            QVERIFY2(refused, qPrintable(path));
        }
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);
    }

    void failureLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        writePlain(path, "old");
        // The side file's place is taken by a directory with content: no write.
        QVERIFY(QDir().mkpath(AtomicFile::sideFilePath(path) + QStringLiteral("/x")));
        QVERIFY_THROWS_EXCEPTION(PlatformError, AtomicFile::write(path, "new"));
        QCOMPARE(readAll(path), QByteArray("old"));
        QVERIFY_THROWS_EXCEPTION(
            PlatformError, AtomicFile::write(dir.filePath(QStringLiteral("none/scriblet.dat")), "x"));
    }

    // Power loss: the content must be on disk before the rename makes it the
    // file, and the directory entry on disk after it.
    void flushesBeforeRenameAndDirectoryAfter()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is missing (scripts/deps.sh test installs it)");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        const QString log = dir.filePath(QStringLiteral("trace.log"));
        QProcess p;
        // LeakSanitizer cannot run under a tracer; the traced driver goes without it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.start(strace,
            {QStringLiteral("-f"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                QStringLiteral("trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close"),
                QCoreApplication::applicationFilePath(), QStringLiteral("--write"), path});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(readAll(path), QByteArray("traced content"));

        const QString side = AtomicFile::sideFilePath(path);
        // Line numbers of the calls; descriptors are reused, so the side
        // file's calls count only until it is closed.
        QString fileFd, dirFd;
        int wrote = -1, synced = -1, closed = -1, renamed = -1, dirSynced = -1;
        const QStringList lines = QString::fromUtf8(readAll(log)).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString l = lines[i].section(u' ', 1).trimmed(); // drop the pid
            const QString result = l.section(QStringLiteral(" = "), -1).section(u' ', 0, 0);
            if (l.startsWith(QStringLiteral("openat(")) && l.contains(u'"' + side + u'"'))
                fileFd = result;
            else if (l.startsWith(QStringLiteral("openat(")) && l.contains(u'"' + dir.path() + u'"')
                && l.contains(QStringLiteral("O_DIRECTORY")))
                dirFd = result;
            else if (!fileFd.isEmpty() && closed < 0
                && l.startsWith(QStringLiteral("write(") + fileFd + u','))
                wrote = i;
            else if (!fileFd.isEmpty() && closed < 0
                && (l.startsWith(QStringLiteral("fsync(") + fileFd + u')')
                    || l.startsWith(QStringLiteral("fdatasync(") + fileFd + u')')))
                synced = i;
            else if (!fileFd.isEmpty() && closed < 0
                && l.startsWith(QStringLiteral("close(") + fileFd + u')'))
                closed = i;
            else if (l.startsWith(QStringLiteral("rename")) && l.contains(u'"' + side + u'"'))
                renamed = i;
            else if (!dirFd.isEmpty() && l.startsWith(QStringLiteral("fsync(") + dirFd + u')'))
                dirSynced = i;
        }
        const QString order = QStringLiteral("write %1, fsync %2, close %3, rename %4, dir fsync %5")
                                  .arg(wrote)
                                  .arg(synced)
                                  .arg(closed)
                                  .arg(renamed)
                                  .arg(dirSynced);
        QVERIFY2(wrote >= 0 && synced > wrote && closed > synced && renamed > closed && dirSynced > renamed,
            qPrintable(order + QStringLiteral("\n") + QString::fromUtf8(readAll(log))));
    }
};

int main(int argc, char *argv[])
{
    // The traced driver: one write, nothing else.
    if (argc == 3 && qstrcmp(argv[1], "--write") == 0) {
        try {
            AtomicFile::write(QString::fromLocal8Bit(argv[2]), "traced content");
        } catch (const PlatformError &e) {
            return 1;
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    // No window here: the platform option the test runner passes is dropped.
    QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("-platform")); at >= 0)
        args.remove(at, qMin<qsizetype>(2, args.size() - at));
    AtomicFileTest test;
    return QTest::qExec(&test, args);
}

#include "tst_atomicfile.moc"
