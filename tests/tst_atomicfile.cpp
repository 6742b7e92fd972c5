// The atomic writer under the faults it exists for: a process killed at any
// moment, a stale side file, and the order of the flushes a power loss needs.
#include "files/atomicfile.h"
#include "files/pendingrewrite.h"
#include "files/privatefile.h"
#include "files/wholewrite.h"
#include "values/platformerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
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

/// Every side file in folder that holds text is readable by its owner
/// alone (the notes it is written for are 0600).
bool leftBesideIsPrivate(const QString &folder)
{
    for (const QFileInfo &side :
        QDir(folder).entryInfoList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        struct stat st;
        if (::lstat(QFile::encodeName(side.filePath()).constData(), &st) == 0 && st.st_size > 0
            && (st.st_mode & 077) != 0) {
            qWarning("%s holds %lld bytes with mode %o", qPrintable(side.fileName()), qlonglong(st.st_size),
                unsigned(st.st_mode & 07777));
            return false;
        }
    }
    return true;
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

/// One system call of a traced write and the file it acted on.
struct Call {
    QString name; ///< open, write, fsync, ftruncate, close, rename or unlink
    QString file; ///< the path, or the file its descriptor was opened on
    QString to; ///< a rename's new name
};

/// The successful calls in an strace log, each descriptor named by the file
/// it was opened on (a descriptor is reused once closed).
QList<Call> tracedCalls(const QByteArray &log)
{
    static const QRegularExpression callLine(QStringLiteral("^\\d+\\s+(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression atSuffix(QStringLiteral("at2?$"));
    QHash<QString, QString> opened;
    QList<Call> calls;
    for (const QString &line : QString::fromUtf8(log).split(u'\n')) {
        const QRegularExpressionMatch m = callLine.match(line);
        if (!m.hasMatch() || m.captured(3).toInt() < 0)
            continue;
        Call call;
        call.name = m.captured(1);
        if (call.name == QStringLiteral("fdatasync"))
            call.name = QStringLiteral("fsync");
        else if (!call.name.startsWith(QStringLiteral("f")))
            call.name.remove(atSuffix); // openat, renameat2, unlinkat
        const QString args = m.captured(2);
        QStringList paths;
        for (auto q = quoted.globalMatch(args); q.hasNext();)
            paths << q.next().captured(1);
        const QString fd = args.section(u',', 0, 0).trimmed();
        if (call.name == QStringLiteral("open")) {
            call.file = paths.value(0);
            opened[m.captured(3)] = call.file;
        } else if (call.name == QStringLiteral("rename") || call.name == QStringLiteral("unlink")) {
            call.file = paths.value(0);
            call.to = paths.value(1);
        } else {
            call.file = opened.value(fd);
            if (call.name == QStringLiteral("close"))
                opened.remove(fd);
        }
        calls << call;
    }
    return calls;
}

/// The index of the first call from `from` on that matches, -1 if none.
int find(const QList<Call> &calls, const std::function<bool(const Call &)> &matches, int from = 0)
{
    for (int i = qMax(0, from); i < calls.size(); ++i)
        if (matches(calls[i]))
            return i;
    return -1;
}

/// A matcher for a call of name on file.
std::function<bool(const Call &)> on(const char *name, const QString &file)
{
    return
        [name = QString::fromLatin1(name), file](const Call &c) { return c.name == name && c.file == file; };
}

void checkRenameOrder(const QList<Call> &calls, const QString &path, const QString &side, const QString &dir,
    const QString &trace)
{
    const int wrote = find(calls, on("write", side));
    const int synced = find(calls, on("fsync", side), wrote);
    const int closed = find(calls, on("close", side), synced);
    const int renamed = find(
        calls, [&](const Call &c) { return c.name == QStringLiteral("rename") && c.to == path; }, closed);
    const int dirSynced = find(calls, on("fsync", dir), renamed);
    const QString order = QStringLiteral("write %1, fsync %2, close %3, rename %4, dir fsync %5")
                              .arg(wrote)
                              .arg(synced)
                              .arg(closed)
                              .arg(renamed)
                              .arg(dirSynced);
    QVERIFY2(wrote >= 0 && synced > wrote && closed > synced && renamed > closed && dirSynced > renamed,
        qPrintable(order + trace));
}

void checkInPlaceOrder(
    const QList<Call> &calls, const QString &path, const QString &dir, const QString &trace)
{
    const QString pending = AtomicFile::pendingRewritePath(path);
    // The whole new content gets its own name: created as such, or renamed to it.
    const int named = find(calls, [&](const Call &c) {
        return (c.name == QStringLiteral("rename") && c.to == pending)
            || (c.name == QStringLiteral("open") && c.file == pending);
    });
    QVERIFY2(named >= 0, qPrintable(QStringLiteral("the new content never had a name of its own") + trace));
    const QString copy = calls[named].name == QStringLiteral("rename") ? calls[named].file : pending;
    const int firstWrite = find(calls, on("write", path));
    QVERIFY2(firstWrite >= 0, qPrintable(QStringLiteral("the file itself was never written") + trace));
    int copyWritten = -1, copySynced = -1;
    for (int i = 0; i < firstWrite; ++i) {
        if (calls[i].name == QStringLiteral("write") && (calls[i].file == copy || calls[i].file == pending))
            copyWritten = i;
        if (calls[i].name == QStringLiteral("fsync") && (calls[i].file == copy || calls[i].file == pending))
            copySynced = i;
    }
    const int dirSynced = find(calls, on("fsync", dir), named);
    int lastWrite = firstWrite;
    for (int i = firstWrite; (i = find(calls, on("write", path), i + 1)) >= 0;)
        lastWrite = i;
    const int cut = find(calls, on("ftruncate", path), firstWrite);
    const int fileSynced = find(calls, on("fsync", path), qMax(lastWrite, cut));
    const int removed = find(calls, on("unlink", pending), firstWrite);
    const QString order
        = QStringLiteral("copy written %1, copy fsync %2, named %3, dir fsync %4, file written "
                         "%5 to %6, cut %7, file fsync %8, copy removed %9")
              .arg(copyWritten)
              .arg(copySynced)
              .arg(named)
              .arg(dirSynced)
              .arg(firstWrite)
              .arg(lastWrite)
              .arg(cut)
              .arg(fileSynced)
              .arg(removed);
    // A copy renamed into place is on disk before it has the name that the
    // next start trusts.
    const bool syncedBeforeNamed = calls[named].name != QStringLiteral("rename") || copySynced < named;
    QVERIFY2(copyWritten >= 0 && copySynced > copyWritten && syncedBeforeNamed && dirSynced > named
            && dirSynced < firstWrite && fileSynced > lastWrite && fileSynced > cut && removed > fileSynced,
        qPrintable(order + trace));
}

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT
private slots:
    // A write killed at a random moment, again and again: after each kill,
    // and the next start's recovery, the file holds the old or the new
    // content whole. In place (a hard-linked file), the file itself is
    // rewritten, so only the recovery can mend a kill in the middle of it.
    void killedAtAnyMomentLeavesOldOrNew_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::addColumn<int>("size");
        // Large contents widen the window between the first write and the rename.
        QTest::newRow("rename") << false << (4 << 20);
        QTest::newRow("in place, hard link") << true << (4 << 20);
        QTest::newRow("in place, hard link, near the data file's limit") << true << 31990;
    }
    void killedAtAnyMomentLeavesOldOrNew()
    {
        QFETCH(bool, hardLink);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        const QString link = dir.filePath(QStringLiteral("elsewhere.dat"));
        // Of two lengths: a rewrite in place must also cut the file.
        QByteArray contents[2] = {QByteArray(size, 'a'), QByteArray(size - size / 8, 'b')};
        contents[0].append("old end");
        contents[1].append("new end");
        AtomicFile::write(path, contents[0]);
        // A private file: what a killed write leaves beside it holds its text
        // and must be as private.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        if (hardLink)
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);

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
            QVERIFY2(leftBesideIsPrivate(dir.path()), qPrintable(QStringLiteral("run %1").arg(run)));
            // What the next start does first.
            AtomicFile::recoverInterruptedWrite(path);
            const QByteArray now = readAll(path);
            QVERIFY2(now == contents[current] || now == contents[next],
                qPrintable(QStringLiteral("run %1: %2 bytes, neither old nor new").arg(run).arg(now.size())));
            if (hardLink)
                QVERIFY2(
                    readAll(link) == now, qPrintable(QStringLiteral("run %1: the link differs").arg(run)));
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
        if (hardLink)
            QCOMPARE(readAll(link), QByteArray("after"));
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

    // Root saving a user's notes (through sudo, say) leaves them the user's,
    // every mode bit included; a group-shared file keeps its group and mode;
    // a hard link sees the new text.
    void keepsOwnerGroupModeAndLinks_data()
    {
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("another owner") << true << 0600 << false;
        QTest::newRow("group shared") << true << 0660 << false;
        QTest::newRow("hard link") << false << 0640 << true;
        QTest::newRow("hard link, another owner") << true << 0664 << true;
        // A change of owner clears the set-id bits: they are set after it.
        QTest::newRow("set-group-id, another owner") << true << 02750 << false;
        QTest::newRow("set-user-id, another owner") << true << 04755 << false;
        QTest::newRow("sticky, another owner") << true << 01644 << false;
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
    // of the new content in the file and all of it beside, with what the
    // file held before: the next start finishes the write. When the file
    // holds something else, another program wrote it since: it stays, and
    // the rewrite's text comes back to be kept. A side file that never
    // became the file just goes.
    void interruptedWriteIsRecovered_data()
    {
        QTest::addColumn<QByteArray>("old"); // what the rewrite replaced
        QTest::addColumn<QByteArray>("inFile"); // empty: the file is gone
        QTest::addColumn<QByteArray>("fresh"); // empty: no pending rewrite
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("handedBack");
        const QByteArray as(1500, 'a'), bs(1500, 'b');
        QTest::newRow("half rewritten, past the old length")
            << QByteArray("old") << QByteArray("new cont") << QByteArray("new content, whole")
            << QByteArray("new content, whole") << QByteArray();
        QTest::newRow("half rewritten, within the old length")
            << as << bs.first(1024) + as.sliced(1024) << bs << bs << QByteArray();
        QTest::newRow("half rewritten, new and old alike where the cut is")
            << QByteArray("old text ends") << QByteArray("new text ends") << QByteArray("new text begins")
            << QByteArray("new text begins") << QByteArray();
        QTest::newRow("rewritten, not yet cut to the new length")
            << as << bs.first(700) + as.sliced(700) << bs.first(700) << bs.first(700) << QByteArray();
        QTest::newRow("rewrite not begun, longer old file")
            << QByteArray("the old content was longer") << QByteArray("the old content was longer")
            << QByteArray("new") << QByteArray("new") << QByteArray();
        QTest::newRow("file gone") << QByteArray("old") << QByteArray() << QByteArray("new")
                                   << QByteArray("new") << QByteArray();
        QTest::newRow("another program wrote it since")
            << QByteArray("old text") << QByteArray("their edit") << QByteArray("new text")
            << QByteArray("their edit") << QByteArray("new text");
        QTest::newRow("another program wrote it since, same length")
            << as << bs.first(512) + QByteArray(988, 'c') << bs << bs.first(512) + QByteArray(988, 'c') << bs;
        QTest::newRow("only a stale side file")
            << QByteArray() << QByteArray("old") << QByteArray() << QByteArray("old") << QByteArray();
    }
    void interruptedWriteIsRecovered()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, inFile);
        QFETCH(QByteArray, fresh);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, handedBack);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        const QString link = dir.filePath(QStringLiteral("elsewhere.dat"));
        if (!inFile.isEmpty()) {
            writePlain(path, inFile);
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
        }
        if (!fresh.isEmpty())
            writePlain(AtomicFile::pendingRewritePath(path), PendingRewrite::record(old, fresh));
        writePlain(AtomicFile::sideFilePath(path), "part of a write that never finished");

        QCOMPARE(AtomicFile::recoverInterruptedWrite(path).value_or(QByteArray()), handedBack);
        QCOMPARE(readAll(path), expected);
        if (!inFile.isEmpty())
            QCOMPARE(readAll(link), expected);
        QCOMPARE(QFile::exists(AtomicFile::pendingRewritePath(path)), !handedBack.isEmpty());
        AtomicFile::discardPendingRewrite(path);
        QVERIFY(!QFile::exists(AtomicFile::pendingRewritePath(path)));
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(path)));
    }

    // A link is written through only when its owner could: in a folder
    // others can write (sticky or not), a link is followed when it is the
    // folder owner's or the writer's own, as the kernel does for sticky
    // folders. Another owner is given through chown, so this needs root.
    void followsOnlyLinksItsOwnerMayFollow_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("linkByOther");
        QTest::addColumn<bool>("followed");
        QTest::newRow("own link, private folder") << 0755 << false << true;
        QTest::newRow("own link, folder anybody writes") << 0777 << false << true;
        QTest::newRow("another's link, private folder") << 0755 << true << true;
        QTest::newRow("another's link, sticky folder") << 01777 << true << false;
        QTest::newRow("another's link, folder anybody writes") << 0777 << true << false;
        QTest::newRow("another's link, folder its group writes") << 0775 << true << false;
    }
    void followsOnlyLinksItsOwnerMayFollow()
    {
        QFETCH(int, folderMode);
        QFETCH(bool, linkByOther);
        QFETCH(bool, followed);
        if (::geteuid() != 0)
            QSKIP("giving a link another owner needs root");
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("shared"));
        const QString target = dir.filePath(QStringLiteral("target"));
        const QString link = shared + QStringLiteral("/scriblet.bak");
        QVERIFY(QDir().mkdir(shared));
        writePlain(target, "untouched");
        QVERIFY(QFile::link(target, link));
        if (linkByOther)
            QVERIFY(::lchown(QFile::encodeName(link).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)) == 0);

        bool refused = false;
        try {
            AtomicFile::write(link, "notes");
        } catch (const PlatformError &e) {
            refused = true;
            QVERIFY2(e.description().contains(QStringLiteral("link")), qPrintable(e.description()));
        }
        QCOMPARE(refused, !followed);
        QCOMPARE(readAll(target), followed ? QByteArray("notes") : QByteArray("untouched"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // Every link of a chain is held to that rule, not only the first: an own
    // link to a link another user planted in a folder anybody writes is
    // refused; an own chain of two links is followed.
    void chainsOfLinks_data()
    {
        QTest::addColumn<bool>("secondByOther");
        QTest::newRow("own link to own link") << false;
        QTest::newRow("own link to another's link") << true;
    }
    void chainsOfLinks()
    {
        QFETCH(bool, secondByOther);
        if (secondByOther && ::geteuid() != 0)
            QSKIP("giving a link another owner needs root");
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("shared"));
        const QString target = dir.filePath(QStringLiteral("target"));
        const QString second = shared + QStringLiteral("/notes.dat");
        const QString first = dir.filePath(QStringLiteral("scriblet.dat"));
        QVERIFY(QDir().mkdir(shared));
        writePlain(target, "untouched");
        QVERIFY(QFile::link(target, second));
        QVERIFY(QFile::link(second, first));
        if (secondByOther)
            QVERIFY(::lchown(QFile::encodeName(second).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0777) == 0);

        QString refusal;
        try {
            AtomicFile::write(first, "notes");
        } catch (const PlatformError &e) {
            refusal = e.description();
        }
        QCOMPARE(readAll(target), secondByOther ? QByteArray("untouched") : QByteArray("notes"));
        QVERIFY2(refusal.isEmpty() != secondByOther, qPrintable(refusal));
        if (secondByOther)
            QVERIFY2(refusal.contains(QStringLiteral("another user")), qPrintable(refusal));
        QVERIFY(QFileInfo(first).isSymLink() && QFileInfo(second).isSymLink());
    }

    // A write cut short or interrupted (signals during a large write to a
    // slow reader) goes on from where it stopped: the reader gets every byte
    // once, in order.
    void cutShortWritesGoOn()
    {
        int ends[2];
        QVERIFY(::pipe(ends) == 0);
        ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
        QByteArray sent(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < sent.size(); ++i)
            sent[i] = char(i * 7 % 251);
        QByteArray received;
        std::thread reader([&] {
            sigset_t alarm;
            sigemptyset(&alarm);
            sigaddset(&alarm, SIGALRM);
            pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
            // Slower than the writer: its calls wait on a full pipe, where
            // a signal cuts them short or, before any byte, interrupts them.
            char buffer[512];
            ssize_t n;
            while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
                if (n > 0)
                    received.append(buffer, n);
                ::usleep(100);
            }
        });
        // A handler without SA_RESTART: each signal cuts the write short.
        struct sigaction quiet {
        }, before{};
        quiet.sa_handler = [](int) {};
        ::sigaction(SIGALRM, &quiet, &before);
        const itimerval often{{0, 500}, {0, 500}}, off{};
        ::setitimer(ITIMER_REAL, &often, nullptr);
        const int error = writeWhole(ends[1], sent);
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &before, nullptr);
        ::close(ends[1]);
        reader.join();
        ::close(ends[0]);
        QCOMPARE(error, 0);
        QCOMPARE(received.size(), sent.size());
        QVERIFY(received == sent);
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

    // Power loss: on the rename path the content must be on disk before the
    // rename makes it the file, and the directory entry on disk after it. In
    // place (a hard-linked file), the whole new content must be on disk under
    // its own name, that name in the directory, before the file is touched,
    // and the file on disk before that copy goes.
    void flushOrder_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::addColumn<bool>("privateFile");
        QTest::newRow("rename") << false << false;
        QTest::newRow("in place, hard link") << true << false;
        // The recovery file and the earlier versions take the same care.
        QTest::newRow("private file") << false << true;
    }
    void flushOrder()
    {
        QFETCH(bool, hardLink);
        QFETCH(bool, privateFile);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is missing (scripts/deps.sh test installs it)");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        const QString log = dir.filePath(QStringLiteral("trace.log"));
        if (hardLink) {
            writePlain(path, "the old content, longer than the new");
            QVERIFY(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("elsewhere.dat"))).constData())
                == 0);
        }
        QProcess p;
        // LeakSanitizer cannot run under a tracer; the traced driver goes without it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.start(strace,
            {QStringLiteral("-f"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                QStringLiteral(
                    "trace=openat,write,fsync,fdatasync,ftruncate,rename,renameat,renameat2,unlink,"
                    "unlinkat,close"),
                QCoreApplication::applicationFilePath(),
                privateFile ? QStringLiteral("--write-private") : QStringLiteral("--write"), path});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(readAll(path), QByteArray("traced content"));
        const QList<Call> calls = tracedCalls(readAll(log));
        const QString trace = QStringLiteral("\n") + QString::fromUtf8(readAll(log));
        if (hardLink)
            checkInPlaceOrder(calls, path, dir.path(), trace);
        else
            checkRenameOrder(calls, path,
                privateFile ? path + QStringLiteral(".tmp") : AtomicFile::sideFilePath(path), dir.path(),
                trace);
    }
};

int main(int argc, char *argv[])
{
    // The traced driver: one write, nothing else.
    const bool privateWrite = argc == 3 && qstrcmp(argv[1], "--write-private") == 0;
    if (privateWrite || (argc == 3 && qstrcmp(argv[1], "--write") == 0)) {
        try {
            if (privateWrite)
                PrivateFile::write(QString::fromLocal8Bit(argv[2]), "traced content");
            else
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
