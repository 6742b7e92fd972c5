#include "files/filewatch.h"
#include "store/conflictcopy.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Truncates and rewrites the same file, so other hard links see the new bytes too; the destructor
// closes it. A failing QVERIFY marks the test failed but returns only from this helper, not from
// the caller.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// std::rename() replaces an existing target in one step, as sync programs do, whereas
// QFile::rename() refuses when the target exists.
void rename(const QString &from, const QString &to)
{
    QVERIFY(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0);
}

// The synced folder holds the notes; the program folder links to them.
struct Folders {
    // Must stay the first member: the paths below are initialised from it in order of declaration.
    QTemporaryDir dir;
    QString synced = dir.filePath(QStringLiteral("synced"));
    QString notes = synced + QStringLiteral("/notes.dat");
    QString program = dir.filePath(QStringLiteral("program"));
    QString link = program + QStringLiteral("/scriblet.dat");
    Folders()
    {
        QDir().mkpath(synced);
        QDir().mkpath(program);
        writeFile(notes, "first");
        QFile::link(notes, link);
    }
};

// No timer of the watch runs.
bool idle(const FileWatch &watch)
{
    // The search covers the watch's children at every depth, but a timer without a parent would go
    // unseen.
    const QList<QTimer *> timers = watch.findChildren<QTimer *>();
    return std::none_of(timers.begin(), timers.end(), [](QTimer *t) { return t->isActive(); });
}

} // namespace

class FileWatchTest : public QObject {
    Q_OBJECT
private slots:
    // Every way another program changes the notes is told, through the
    // link, again and again: a file renamed into place is watched in turn.
    void tellsEveryChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("written in place") << 0;
        QTest::newRow("replaced by rename") << 1;
        QTest::newRow("conflict copy beside it") << 2;
        QTest::newRow("removed, then created") << 3;
        QTest::newRow("link pointed elsewhere") << 4;
        QTest::newRow("written through another hard link") << 5;
        // As a sync engine delivers a file: made elsewhere, then renamed in.
        QTest::newRow("removed, then renamed in from another folder") << 6;
        QTest::newRow("conflict copy renamed in from another folder") << 8;
        // The watch moves with the link: the new file's own folder is heard.
        QTest::newRow("link pointed into another folder, that file written") << 7;
    }
    void tellsEveryChange()
    {
        QFETCH(int, change);
        Folders f;
        const QString elsewhere = f.dir.filePath(QStringLiteral("hardlink.dat"));
        QVERIFY(
            ::link(QFile::encodeName(f.notes).constData(), QFile::encodeName(elsewhere).constData()) == 0);
        FileWatch watch;
        QVERIFY(watch.watch(f.link));
        QCOMPARE(watch.target(), f.notes);
        QSignalSpy changed(&watch, &FileWatch::changed);
        const std::function<void(int)> changes[] = {
            [&](int round) { writeFile(f.notes, "in place " + QByteArray::number(round)); },
            [&](int round) {
                writeFile(f.synced + "/.syncthing.notes.dat.tmp", "renamed " + QByteArray::number(round));
                rename(f.synced + "/.syncthing.notes.dat.tmp", f.notes);
            },
            [&](int round) {
                writeFile(
                    f.synced + QStringLiteral("/notes.sync-conflict-20261224-21150%1-ABCDEFG.dat").arg(round),
                    "copy");
            },
            [&](int round) {
                QVERIFY(QFile::remove(f.notes));
                QVERIFY(changed.wait(5000));
                writeFile(f.notes, "new " + QByteArray::number(round));
            },
            [&](int round) {
                const QString other = f.synced + QStringLiteral("/other%1.dat").arg(round);
                writeFile(other, "other");
                QVERIFY(changed.wait(5000));
                changed.clear();
                QVERIFY(QFile::remove(f.link));
                QVERIFY(QFile::link(other, f.link));
            },
            [&](int round) {
                // Seen through the file itself: its folder hears nothing.
                writeFile(elsewhere, "hard link " + QByteArray::number(round));
            },
            [&](int round) {
                QVERIFY(QFile::remove(f.notes));
                QVERIFY(changed.wait(5000));
                changed.clear();
                writeFile(f.dir.filePath(QStringLiteral("incoming")), "arrived " + QByteArray::number(round));
                rename(f.dir.filePath(QStringLiteral("incoming")), f.notes);
            },
            [&](int round) {
                const QString folder = f.dir.filePath(QStringLiteral("moved%1").arg(round));
                QVERIFY(QDir().mkpath(folder));
                writeFile(folder + QStringLiteral("/notes.dat"), "moved");
                QVERIFY(QFile::remove(f.link));
                QVERIFY(QFile::link(folder + QStringLiteral("/notes.dat"), f.link));
                QVERIFY(changed.wait(5000));
                changed.clear();
                QTest::qWait(200);
                changed.clear();
                // Through a side file renamed over it: only its folder hears that.
                writeFile(folder + QStringLiteral("/.notes.dat.tmp"), "written " + QByteArray::number(round));
                rename(folder + QStringLiteral("/.notes.dat.tmp"), folder + QStringLiteral("/notes.dat"));
            },
            [&](int round) {
                writeFile(f.dir.filePath(QStringLiteral("incoming")), "copy");
                rename(f.dir.filePath(QStringLiteral("incoming")),
                    f.synced
                        + QStringLiteral("/notes.sync-conflict-20261224-21150%1-ABCDEFG.dat").arg(round));
            },
        };
        for (int round = 1; round <= 3; ++round) {
            changed.clear();
            changes[change](round);
            QVERIFY2(changed.wait(5000), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        QTest::qWait(300);
        QVERIFY(idle(watch));
    }

    // A burst is one report, and after it nothing runs until the next
    // change: no polling.
    void quietWhileNothingChanges()
    {
        Folders f;
        FileWatch watch;
        QVERIFY(watch.watch(f.link));
        QVERIFY(idle(watch));
        QSignalSpy changed(&watch, &FileWatch::changed);
        // Starting the watch must not count as a change.
        QTest::qWait(300);
        QCOMPARE(changed.count(), 0);
        for (int i = 0; i < 5; ++i)
            writeFile(f.notes, QByteArray::number(i));
        QVERIFY(changed.wait(5000));
        // A second report of the same burst would arrive in this pause, which is why the count is
        // taken only afterwards.
        QTest::qWait(300);
        QCOMPARE(changed.count(), 1);
        QVERIFY(idle(watch));
    }

    // The program folder's other files (settings, backup) are no change of
    // the notes.
    void ignoresTheLinksNeighbours()
    {
        Folders f;
        FileWatch watch;
        QVERIFY(watch.watch(f.link));
        QSignalSpy changed(&watch, &FileWatch::changed);
        // The link's folder matters to the watch, since the link can be pointed elsewhere, so
        // these events have to be told apart by file.
        writeFile(f.program + QStringLiteral("/scriblet.ini.tmp"), "[Scriblet]");
        rename(f.program + QStringLiteral("/scriblet.ini.tmp"), f.program + QStringLiteral("/scriblet.ini"));
        QTest::qWait(400);
        QCOMPARE(changed.count(), 0);
    }

    // With a copy test, a synced folder's other files are told nothing at
    // all, however often they change; a possible copy is told apart from
    // the file itself.
    void copyTestTellsOnlyCopies()
    {
        Folders f;
        FileWatch watch;
        watch.setCopyTest(ConflictCopy::isCopyOf);
        QVERIFY(watch.watch(f.link));
        QSignalSpy changed(&watch, &FileWatch::changed);
        QSignalSpy copies(&watch, &FileWatch::copiesChanged);
        for (int i = 0; i < 20; ++i) {
            writeFile(f.synced + QStringLiteral("/other%1.txt").arg(i), "other");
            writeFile(f.synced + QStringLiteral("/.syncthing.other%1.txt.tmp").arg(i), "other");
        }
        QTest::qWait(400);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(copies.count(), 0);
        writeFile(f.synced + QStringLiteral("/notes.sync-conflict-20261224-211500-ABCDEFG.dat"), "copy");
        QVERIFY(copies.wait(5000));
        QCOMPARE(changed.count(), 0);
        writeFile(f.synced + "/.syncthing.notes.dat.tmp", "renamed");
        rename(f.synced + "/.syncthing.notes.dat.tmp", f.notes);
        QVERIFY(changed.wait(5000));
        QCOMPARE(copies.count(), 1);
    }

    // No data file yet (a first start): the one that arrives is told.
    void tellsAFileThatArrives()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scriblet.dat"));
        FileWatch watch;
        // The watch has to succeed although the path does not exist yet.
        QVERIFY(watch.watch(path));
        QSignalSpy changed(&watch, &FileWatch::changed);
        writeFile(path, "arrived");
        QVERIFY(changed.wait(5000));
        changed.clear();
        // Now the file is written in place, so the watch must have moved on from awaiting the file
        // to following it.
        writeFile(path, "and changed");
        QVERIFY(changed.wait(5000));
    }
};

QTEST_MAIN(FileWatchTest)
#include "tst_filewatch.moc"
