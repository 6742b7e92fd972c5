#include "editing/changewatcher.h"
#include "fixture.h"
#include "shell/notes.h"
#include "widgets/textview.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <utime.h>

namespace {

// The notes as lines, "|" standing for CR LF.
QByteArray lines(const char *shorthand)
{
    return QByteArray(shorthand).replace('|', "\r\n");
}

// The program folder's data file is a link into a synced folder, as the
// help tells users to set it up.
struct Synced : Fixture {
    QString folder = dir.path() + QStringLiteral("/synced");
    QString notes = folder + QStringLiteral("/notes.dat");

    explicit Synced(const QByteArray &text)
    {
        QDir().mkpath(folder);
        put(notes, text);
        QFile::link(notes, path(".dat"));
        writeSettings({});
        start();
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    // A sync engine delivers a version: its own file renamed over the notes,
    // with the sender's modification time, here one an hour old.
    void deliver(const QByteArray &bytes, const QString &name = QString()) const
    {
        const QString side = folder + QStringLiteral("/.syncthing.notes.dat.tmp");
        put(side, bytes);
        const struct utimbuf old {
            ::time(nullptr) - 3600, ::time(nullptr) - 3600
        };
        ::utime(QFile::encodeName(side).constData(), &old);
        const QString target = name.isEmpty() ? notes : folder + QLatin1Char('/') + name;
        if (std::rename(QFile::encodeName(side).constData(), QFile::encodeName(target).constData()) != 0)
            qFatal("cannot rename");
    }

    QByteArray onDisk() const
    {
        QFile file(notes);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The earlier versions' bytes, oldest first.
    QList<QByteArray> versions() const
    {
        QList<QByteArray> found;
        const QDir kept(window->parts().notes.file().versions().folder());
        for (const QString &name : kept.entryList(QDir::Files, QDir::Name)) {
            QFile file(kept.filePath(name));
            found << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return found;
    }

    QStringList besideNotes() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    // Long enough for the watch to have told a change, were there one.
    static void settle() { QTest::qWait(400); }
};

struct stat statOf(const QString &path)
{
    struct stat st { };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

QString text(const char *shorthand)
{
    return QString::fromUtf8(lines(shorthand));
}

} // namespace

class SyncedNotesTest : public QObject {
    Q_OBJECT
private slots:
    // The window was not changed: the new version shows in place, with no
    // question, the caret where it was in its line, and what the window
    // showed kept as an earlier version. A file older by its time than the
    // one shown is taken all the same: content counts, not times.
    void unchangedWindowTakesTheNewVersion()
    {
        Synced f(lines("one|two|three"));
        f.view().setSelStart(11); // after the "t" of "three"
        f.deliver(lines("zero|one|two|three"));
        QTRY_COMPARE(f.view().text(), text("zero|one|two|three"));
        QCOMPARE(f.view().selStart(), 17);
        QVERIFY(!f.window->parts().changes.isChanged());
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.versions(), QList<QByteArray>{lines("one|two|three")});
        // The exit writes nothing: the file is the window's text.
        const struct stat before = statOf(f.notes);
        QVERIFY(f.window->close());
        QCOMPARE(statOf(f.notes).st_ino, before.st_ino);
        QCOMPARE(f.onDisk(), lines("zero|one|two|three"));
    }

    // The same bytes delivered again are no change at all.
    void sameBytesAreNoChange()
    {
        Synced f(lines("one|two"));
        f.type(QStringLiteral("x"));
        f.deliver(lines("one|two"));
        Synced::settle();
        QCOMPARE(f.view().text(), text("xone|two"));
        QVERIFY(f.versions().isEmpty());
        f.window->parts().notes.save();
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.onDisk(), lines("xone|two"));
    }

    // Both changed, in different lines: the other version's changes go into
    // the window at once, marked changed, and the save writes both without
    // a question.
    void changesApartAreMerged()
    {
        Synced f(lines("one|two|three"));
        f.type(QStringLiteral("mine "));
        f.deliver(lines("one|two|three theirs|four"));
        QTRY_COMPARE(f.view().text(), text("mine one|two|three theirs|four"));
        QVERIFY(f.window->parts().changes.isChanged());
        f.window->parts().notes.save();
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.onDisk(), lines("mine one|two|three theirs|four"));
    }

    // The notice of the merge stays on the text for a screen reader while
    // the user goes on typing, and goes with the first edit once it has
    // been told (after a pause in typing).
    void noticeStaysOnTheTextUntilAnEdit()
    {
        Synced f(lines("one|two|three"));
        f.type(QStringLiteral("mine "));
        f.deliver(lines("one|two|three theirs|four"));
        QTRY_COMPARE(f.view().text(), text("mine one|two|three theirs|four"));
        QVERIFY(f.view().accessibleDescription().contains(QStringLiteral("changed elsewhere")));
        f.type(QStringLiteral("y"));
        QVERIFY(f.view().accessibleDescription().contains(QStringLiteral("changed elsewhere")));
        QTest::qWait(1500); // the pause after which the notice is told
        QVERIFY(f.view().accessibleDescription().contains(QStringLiteral("changed elsewhere")));
        f.type(QStringLiteral("z"));
        QCOMPARE(f.view().accessibleDescription(), QString());
    }

    // Both changed the same word: the window keeps its text, the other
    // version is kept at once, and the save asks. Whatever the answer, the
    // shared file holds every line the other version changed that this one
    // did not touch.
    void overlappingChangesWaitForTheSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("yes") << 6 << lines("mine one|two|three|four");
        QTest::newRow("no") << 7 << lines("ONE|two|three|four");
    }
    void overlappingChangesWaitForTheSave()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        Synced f(lines("one|two|three"));
        f.type(QStringLiteral("mine "));
        f.deliver(lines("ONE|two|three|four"));
        QTRY_COMPARE(f.versions(), QList<QByteArray>{lines("ONE|two|three|four")});
        Synced::settle();
        QCOMPARE(f.view().text(), text("mine one|two|three"));
        QVERIFY(f.platform.messages.isEmpty());
        f.platform.msgBoxAnswers = {answer};
        f.window->parts().notes.save();
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.messages[0].text.contains(QStringLiteral("changed by another program")));
        QCOMPARE(f.onDisk(), written);
        QCOMPARE(f.window->parts().changes.isChanged(), answer != 6);
        if (answer == 6)
            QCOMPARE(f.view().text(), QString::fromUtf8(written));
    }

    // A conflict copy beside the notes' target: merged into the file against
    // the base both grew from, shown, and moved into the earlier versions.
    void conflictCopyIsMerged()
    {
        Synced f(lines("one|two|three"));
        f.deliver(
            lines("one|two|three|four"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        f.deliver(lines("ONE|two|three"));
        QTRY_COMPARE(f.onDisk(), lines("ONE|two|three|four"));
        QTRY_COMPARE(f.view().text(), text("ONE|two|three|four"));
        QVERIFY(!f.window->parts().changes.isChanged());
        QCOMPARE(f.besideNotes(), QStringList{"notes.dat"});
        QVERIFY(f.versions().contains(lines("one|two|three|four")));
        QVERIFY(f.platform.messages.isEmpty());
    }

    // The computer whose save lost: its own text comes back as the copy, the
    // other computer's as the file. The base is the version its save
    // replaced, not the text it saved.
    void conflictCopyOfOwnSaveIsMerged()
    {
        Synced f(lines("one|two|three"));
        f.view().setSelStart(15);
        f.type(QStringLiteral(" b"));
        f.window->parts().notes.save();
        f.deliver(
            lines("one|two|three b"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        f.deliver(lines("one a|two|three"));
        QTRY_COMPARE(f.onDisk(), lines("one a|two|three b"));
        QTRY_COMPARE(f.view().text(), text("one a|two|three b"));
        QCOMPARE(f.besideNotes(), QStringList{"notes.dat"});
    }

    // The other computer's merge arrives while the copy it merged is still
    // here: of two bases as close to both, the older one is taken, so no
    // line of this computer's save goes.
    void mergedFileAndItsCopyLoseNothing()
    {
        Synced f(lines("one|two|three"));
        f.view().setSelStart(15);
        f.type(QStringLiteral(" b"));
        f.window->parts().notes.save();
        f.deliver(
            lines("one a|two|three"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        f.deliver(lines("one a|two|three b"));
        QTRY_COMPARE(f.view().text(), text("one a|two|three b"));
        QTRY_COMPARE(f.besideNotes(), QStringList{"notes.dat"});
        QCOMPARE(f.onDisk(), lines("one a|two|three b"));
    }

    // A conflict copy whose changes overlap the notes': the user is told
    // once where it is kept, and it leaves the synced folder.
    void overlappingConflictCopyIsToldAndKept()
    {
        Synced f(lines("one|two"));
        f.deliver(lines("one|TWO"));
        QTRY_COMPARE(f.view().text(), text("one|TWO"));
        f.deliver(lines("one|2"), QStringLiteral("notes (conflicted copy 2026-12-24 211500).dat"));
        QTRY_COMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages[0].type, int(MessageBox::Information));
        QVERIFY(f.platform.messages[0].text.contains(
            QStringLiteral("notes (conflicted copy 2026-12-24 211500).dat")));
        QVERIFY(f.platform.messages[0].text.contains(f.window->parts().notes.file().versions().folder()));
        QCOMPARE(f.besideNotes(), QStringList{"notes.dat"});
        QVERIFY(f.versions().contains(lines("one|2")));
        QCOMPARE(f.onDisk(), lines("one|TWO"));
        Synced::settle();
        QCOMPARE(f.platform.messages.size(), 1);
    }

    // A link planted under a conflict copy's name is never followed.
    void linkNamedAsCopyIsLeftAlone()
    {
        Synced f(lines("one"));
        const QString secret = f.dir.path() + QStringLiteral("/secret.txt");
        Synced::put(secret, "secret");
        QVERIFY(QFile::link(
            secret, f.folder + QStringLiteral("/notes.sync-conflict-20261224-211500-ABCDEFG.dat")));
        f.deliver(lines("one|two"));
        QTRY_COMPARE(f.view().text(), text("one|two"));
        Synced::settle();
        QVERIFY(!f.view().text().contains(QStringLiteral("secret")));
        QCOMPARE(f.onDisk(), lines("one|two"));
    }

    // Own saves: the same bytes leave the file untouched (a rewrite would be
    // a change to the sync engine), and the program's own write is no
    // change from elsewhere.
    void ownSavesChangeNothingElse()
    {
        Synced f(lines("one"));
        const struct stat before = statOf(f.notes);
        f.window->parts().notes.save();
        const struct stat after = statOf(f.notes);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        f.type(QStringLiteral("x"));
        f.window->parts().notes.save();
        Synced::settle();
        QCOMPARE(f.view().text(), QStringLiteral("xone"));
        QVERIFY(!f.window->parts().changes.isChanged());
        QCOMPARE(f.besideNotes(), QStringList{"notes.dat"});
    }
};

QTEST_MAIN(SyncedNotesTest)
#include "tst_syncednotes.moc"
