#include "editing/changewatcher.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/copymerge.h"
#include "widgets/textview.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdio>
#include <future>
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
        const QDir kept(parts().notes().file().versions().folder());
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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Long enough for a copy of another computer's save to be merged, and for a
// copy the notes hold to leave the shared folder.
constexpr int CopyMerged = CopyMerge::OthersWaitMostMs + 5000;
constexpr int CopyGoes = CopyMerged + CopyMerge::QuietMs;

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
        QVERIFY(!f.parts().changes().isChanged());
        QVERIFY(f.boxes.messages.isEmpty());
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
        f.parts().notes().save();
        QVERIFY(f.boxes.messages.isEmpty());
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
        QVERIFY(f.parts().changes().isChanged());
        f.parts().notes().save();
        QVERIFY(f.boxes.messages.isEmpty());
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

    // Both changed the first line: the other version is merged into the
    // window at once, nothing of either lost, marked changed; the save asks
    // nothing and writes the window's text. Undo right after the take-in
    // takes back nothing of the other computer's change: the take-in ends
    // the undo history, as a reload does.
    void sameLineChangedIsMergedAndUndoKeepsIt()
    {
        Synced f(lines("one|two|three"));
        f.type(QStringLiteral("mine "));
        f.deliver(lines("their one|two|three|four"));
        QTRY_VERIFY(f.view().text().contains(QStringLiteral("four")));
        const QString merged = f.view().text();
        QVERIFY2(merged.contains(QStringLiteral("mine")) && merged.contains(QStringLiteral("their")),
            qPrintable(merged));
        QVERIFY(f.parts().changes().isChanged());
        QTest::keyClick(&f.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.view().text(), merged);
        f.parts().notes().save();
        QCOMPARE(f.onDisk(), merged.toUtf8());
        QVERIFY(f.versions().contains(lines("their one|two|three|four")));
    }

    // The base is kept in the state folder as the window loads, saves and
    // takes in, so that a restart or a kill keeps it.
    void baseIsKeptInTheStateFolder()
    {
        Synced f(lines("one|two"));
        const QString base = f.parts().notes().file().folders().basePath(f.parts().notes().file().key());
        QTRY_COMPARE(readAll(base), lines("one|two"));
        f.deliver(lines("one|two|three"));
        QTRY_COMPARE(readAll(base), lines("one|two|three"));
        f.type(QStringLiteral("x"));
        f.parts().notes().save();
        QTRY_COMPARE(readAll(base), lines("xone|two|three"));
    }

    // A conflict copy beside the notes' target: merged into the file against
    // the base both grew from, shown, and moved into the earlier versions
    // once it has stayed the same a few seconds; nothing is said.
    void conflictCopyIsMerged()
    {
        Synced f(lines("one|two|three"));
        f.deliver(
            lines("one|two|three|four"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        f.deliver(lines("ONE|two|three"));
        QTRY_COMPARE_WITH_TIMEOUT(f.onDisk(), lines("ONE|two|three|four"), CopyMerged);
        QTRY_COMPARE(f.view().text(), text("ONE|two|three|four"));
        QVERIFY(!f.parts().changes().isChanged());
        // Still there right after the merge: other computers may be fetching it.
        QVERIFY(f.besideNotes().size() == 2);
        QTRY_COMPARE_WITH_TIMEOUT(f.besideNotes(), QStringList{"notes.dat"}, CopyGoes);
        QVERIFY(f.versions().contains(lines("one|two|three|four")));
        QVERIFY(f.boxes.messages.isEmpty());
    }

    // The computer whose save lost: its own text comes back as the copy, the
    // other computer's as the file. The base is the version its save
    // replaced, not the text it saved.
    void conflictCopyOfOwnSaveIsMerged()
    {
        Synced f(lines("one|two|three"));
        f.view().setSelStart(15);
        f.type(QStringLiteral(" b"));
        f.parts().notes().save();
        f.deliver(
            lines("one|two|three b"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        f.deliver(lines("one a|two|three"));
        QTRY_COMPARE_WITH_TIMEOUT(f.onDisk(), lines("one a|two|three b"), CopyMerged);
        QTRY_COMPARE(f.view().text(), text("one a|two|three b"));
        QTRY_COMPARE_WITH_TIMEOUT(f.besideNotes(), QStringList{"notes.dat"}, CopyGoes);
    }

    // The other computer's merge arrives while the copy it merged is still
    // here: of two bases as close to both, the older one is taken, so no
    // line of this computer's save goes.
    void mergedFileAndItsCopyLoseNothing()
    {
        Synced f(lines("one|two|three"));
        f.view().setSelStart(15);
        f.type(QStringLiteral(" b"));
        f.parts().notes().save();
        f.deliver(
            lines("one a|two|three"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        f.deliver(lines("one a|two|three b"));
        QTRY_COMPARE_WITH_TIMEOUT(f.view().text(), text("one a|two|three b"), CopyMerged);
        QTRY_COMPARE_WITH_TIMEOUT(f.besideNotes(), QStringList{"notes.dat"}, CopyGoes);
        QCOMPARE(f.onDisk(), lines("one a|two|three b"));
    }

    // A copy that changed the line the notes changed: both texts stay, this
    // computer's first, and the computer that merged it says once how many
    // places hold both; many such copies give one notice.
    void overlappingConflictCopiesAreMergedAndToldOnce()
    {
        Synced f(lines("one|two"));
        f.deliver(lines("one|TWO"));
        QTRY_COMPARE(f.view().text(), text("one|TWO"));
        // The look at the start is done; the copies below wait for one look.
        f.parts().notes().work().finish();
        std::promise<void> release;
        f.parts().notes().work().post([gate = release.get_future().share()] { gate.wait(); });
        f.deliver(lines("one|2"), QStringLiteral("notes (conflicted copy 2026-12-24 211500).dat"));
        f.deliver(lines("one|deux"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        Synced::settle();
        release.set_value();
        QTRY_COMPARE_WITH_TIMEOUT(f.boxes.messages.size(), 1, CopyMerged);
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Information));
        QVERIFY2(f.boxes.messages[0].text.contains(QStringLiteral("2 places")),
            qPrintable(f.boxes.messages[0].text));
        const QByteArray onDisk = f.onDisk();
        QVERIFY2(onDisk.contains("TWO") && onDisk.contains("\r\n2") && onDisk.contains("deux"),
            onDisk.constData());
        QVERIFY(onDisk.indexOf("TWO") < onDisk.indexOf("deux"));
        QTRY_COMPARE_WITH_TIMEOUT(f.besideNotes(), QStringList{"notes.dat"}, CopyGoes);
        QVERIFY(f.versions().contains(lines("one|2")));
        QCOMPARE(f.boxes.messages.size(), 1);
    }

    // A copy whose every word the notes hold already (another computer
    // merged it word by word) adds nothing: merged again against an older
    // base, its words would be added once more at every look.
    void copyTheNotesHoldIsNotMergedAgain()
    {
        Synced f(lines("one|two"));
        f.deliver(lines("one|two by b by a"));
        QTRY_COMPARE(f.view().text(), text("one|two by b by a"));
        f.deliver(lines("one|two by a"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        QTRY_COMPARE_WITH_TIMEOUT(f.besideNotes(), QStringList{"notes.dat"}, CopyGoes);
        QCOMPARE(f.onDisk(), lines("one|two by b by a"));
        QCOMPARE(f.view().text(), text("one|two by b by a"));
    }

    // A computer with no base for a copy (a first start, no earlier
    // versions) merges it two-way: every line of both stays. After a start
    // that knew the notes as they are, a copy of them that changed one line
    // (a Dropbox copy) is simply that change.
    void copyWithNoBase_data()
    {
        QTest::addColumn<bool>("knownBefore");
        QTest::addColumn<QByteArray>("merged");
        QTest::newRow("first start") << false << lines("one|two|two b|three");
        QTest::newRow("notes known as they are") << true << lines("one|two b|three");
    }
    void copyWithNoBase()
    {
        QFETCH(bool, knownBefore);
        QFETCH(QByteArray, merged);
        Synced f(lines("one|two|three"));
        if (knownBefore) {
            f.parts().notes().work().finish();
            f.window.reset();
            f.start();
        }
        f.deliver(lines("one|two b|three"), QStringLiteral("notes (Ann's conflicted copy 2026-12-24).dat"));
        QTRY_COMPARE_WITH_TIMEOUT(f.onDisk(), merged, CopyMerged);
        QTRY_COMPARE(f.view().text(), QString::fromUtf8(merged));
        QTRY_COMPARE_WITH_TIMEOUT(f.besideNotes(), QStringList{"notes.dat"}, CopyGoes);
        QVERIFY(f.boxes.messages.isEmpty());
    }

    // Keys are taken while a look at the copies still runs; its merge comes
    // in when ready, merged with what was typed meanwhile.
    void windowAnswersWhileAMergeRuns()
    {
        Synced f(lines("one|two"));
        f.parts().notes().work().finish(); // the look at the start
        std::promise<void> release;
        f.parts().notes().work().post([gate = release.get_future().share()] { gate.wait(); });
        f.deliver(lines("one|two|three"), QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEFG.dat"));
        Synced::settle();
        f.type(QStringLiteral("typed "));
        QCOMPARE(f.view().text(), text("typed one|two"));
        QCOMPARE(f.onDisk(), lines("one|two"));
        release.set_value();
        QTRY_COMPARE_WITH_TIMEOUT(f.view().text(), text("typed one|two|three"), CopyMerged);
        QCOMPARE(f.onDisk(), lines("one|two|three"));
    }

    // A link, or a file of another user in a folder others can write, named
    // as a copy: never read, never moved.
    void copyOfAnotherUserIsLeftAlone()
    {
        Synced f(lines("one|two"));
        QVERIFY(::chmod(QFile::encodeName(f.folder).constData(), 0777) == 0);
        const QString planted = f.folder + QStringLiteral("/notes.sync-conflict-20270104-002000-ABCDEFG.dat");
        Synced::put(planted + QStringLiteral(".tmp"), lines("planted"));
        if (::chown(QFile::encodeName(planted + QStringLiteral(".tmp")).constData(), 65534, 65534) != 0)
            QSKIP("changing a file's owner needs root");
        QVERIFY(std::rename(QFile::encodeName(planted + QStringLiteral(".tmp")).constData(),
                    QFile::encodeName(planted).constData())
            == 0);
        f.deliver(lines("one|two|three"));
        QTRY_COMPARE(f.view().text(), text("one|two|three"));
        QTest::qWait(CopyMerge::QuietMs + 500);
        QCOMPARE(f.onDisk(), lines("one|two|three"));
        QVERIFY(QFile::exists(planted));
        QVERIFY(!f.view().text().contains(QStringLiteral("planted")));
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
        f.parts().notes().save();
        const struct stat after = statOf(f.notes);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        f.type(QStringLiteral("x"));
        f.parts().notes().save();
        Synced::settle();
        QCOMPARE(f.view().text(), QStringLiteral("xone"));
        QVERIFY(!f.parts().changes().isChanged());
        QCOMPARE(f.besideNotes(), QStringList{"notes.dat"});
    }
};

QTEST_MAIN(SyncedNotesTest)
#include "tst_syncednotes.moc"
