// The notes kept as they are typed and in earlier versions: the recovery
// file, its offer at the next start, and the versions kept of what a save,
// Clear or Quick Exit replaces.
#include "editing/changewatcher.h"
#include "editing/editcommands.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/notesfile.h"
#include "store/recoveryfile.h"
#include "store/recoverywriter.h"
#include "store/typingschedule.h"
#include "widgets/textview.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QtTest>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Saved = QByteArrayLiteral("saved notes");

void startWith(Fixture &f, const QByteArray &notes)
{
    f.startWith(notes);
    f.boxes.messages.clear();
}

QString recoveryPath(const Fixture &f)
{
    return f.parts().notes().file().recoveryPath();
}

/// What the recovery file holds once the writer is done.
std::optional<RecoveryFile::Content> recovered(Fixture &f)
{
    f.parts().notes().recovery().finish();
    return RecoveryFile::read(recoveryPath(f));
}

/// The earlier versions' bytes, oldest first.
QList<QByteArray> versions(const Fixture &f)
{
    const Versions &v = f.parts().notes().file().versions();
    QList<QByteArray> all;
    for (const QString &name : v.names()) {
        QFile file(v.folder() + QLatin1Char('/') + name);
        file.open(QIODevice::ReadOnly);
        all << file.readAll();
    }
    return all;
}

/// Ends the window as a kill would: the writer finishes, nothing is saved.
void killAndRestart(Fixture &f)
{
    f.parts().notes().recovery().finish();
    f.window->setAttribute(Qt::WA_DontShowOnScreen);
    // The window goes without its exit sequence.
    f.window->hide();
    f.window.reset();
    f.ended = false;
    f.boxes.messages.clear();
}

/// A dialog (Find's, cancelled): before it opens, the text typed goes to disk.
void showSomeMessage(Fixture &f)
{
    f.parts().find().find();
}

/// Menu items that open a dialog or a message.
QAction *MenuItems::*const BlockingItems[] = {&MenuItems::findAction, &MenuItems::printSetupAction,
    &MenuItems::fontAction, &MenuItems::backColorAction, &MenuItems::quickExitAction, &MenuItems::printAction,
    &MenuItems::clearAction, &MenuItems::earlierTextsAction};

int modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class NotesTest : public QObject {
    Q_OBJECT
private slots:
    // Typing pauses: the text goes to the recovery file by itself, for the
    // user alone.
    void typingGoesToTheRecoveryFile()
    {
        Fixture f;
        // A state folder made earlier, open to others, is closed to them.
        QVERIFY(QDir().mkpath(f.folders().state));
        QVERIFY(::chmod(QFile::encodeName(f.folders().state).constData(), 0755) == 0);
        startWith(f, Saved);
        f.type(QStringLiteral("abc"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath(f)), 20000);
        QCOMPARE(recovered(f)->text, f.view().text());
        QCOMPARE(modeOf(recoveryPath(f)), 0600);
        QCOMPARE(modeOf(f.folders().state), 0700);
    }

    // Typing that never pauses still goes to disk every few seconds; once
    // the text is taken no timer runs until the next edit.
    void typingThatNeverPausesIsTakenToo()
    {
        int taken = 0;
        TypingSchedule schedule([&] { ++taken; });
        QVERIFY(!schedule.waiting());
        QElapsedTimer typing;
        typing.start();
        while (typing.elapsed() < TypingSchedule::LongestWaitMs + 1500) {
            schedule.edited();
            QTest::qWait(TypingSchedule::PauseMs / 5);
        }
        QVERIFY(taken >= 1);
        QVERIFY(schedule.takeNow());
        QVERIFY(!schedule.waiting());
        QVERIFY(!schedule.takeNow());
    }

    // A message or dialog takes the text at once; a text already written
    // costs no second write.
    void beforeAMessageAndNoWriteWhenUnchanged_data()
    {
        QTest::addColumn<int>("item");
        const char *names[] = {"Find's dialog", "Print Setup", "Font", "Font Backcolor",
            "Quick Exit's question", "Print", "Clear's question", "Earlier Texts"};
        for (int i = 0; i < int(std::size(BlockingItems)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void beforeAMessageAndNoWriteWhenUnchanged()
    {
        QFETCH(int, item);
        Fixture f;
        startWith(f, Saved);
        QAction *action = f.parts().menu().*BlockingItems[item];
        f.type(QStringLiteral("abc"));
        f.boxes.msgBoxAnswers = {MessageBox::IdNo};
        action->trigger();
        QCOMPARE(recovered(f)->text, QStringLiteral("abc") + QString::fromLatin1(Saved));
        QVERIFY(QFile::remove(recoveryPath(f)));
        f.boxes.msgBoxAnswers = {MessageBox::IdNo};
        action->trigger();
        QVERIFY(!recovered(f));
    }

    // Every change of the text reaches the recovery file, whatever it does
    // to the length: a kill after a deletion or an overwrite offers the text
    // as it was then, not an older one.
    void everyChangeReachesTheRecoveryFile_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("longer") << QStringLiteral("d") << QStringLiteral("abcd");
        QTest::newRow("shorter") << QStringLiteral("{BS}") << QStringLiteral("ab");
        QTest::newRow("same length, overwrite")
            << QStringLiteral("{LEFT}{INSERT}X{INSERT}") << QStringLiteral("abX");
    }
    void everyChangeReachesTheRecoveryFile()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        Fixture f;
        startWith(f, "");
        f.type(QStringLiteral("abc"));
        showSomeMessage(f);
        QCOMPARE(recovered(f)->text, QStringLiteral("abc"));
        f.type(keys);
        QCOMPARE(f.view().text(), expected);
        showSomeMessage(f);
        QCOMPARE(recovered(f)->text, expected);
        killAndRestart(f);
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.start();
        QCOMPARE(f.view().text(), expected);
    }

    // The writer's end finishes what was handed to it last: the text typed
    // just before an exit or Quick Exit is in the file once the writer goes.
    void theWritersEndWritesWhatWasQueued()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.recovery"));
        // (Many rounds: the end must come while a write is still queued.)
        for (int round = 0; round < 50; ++round) {
            const QString text = QStringLiteral("typed %1").arg(round);
            {
                RecoveryWriter writer;
                writer.setPath(path);
                writer.submit(
                    RecoveryFile::Content{QStringLiteral("first"), QDateTime::currentDateTime(), {}, {}});
                writer.finish();
                writer.submit(RecoveryFile::Content{text, QDateTime::currentDateTime(), {}, {}});
            }
            const std::optional<RecoveryFile::Content> kept = RecoveryFile::read(path);
            QVERIFY2(kept && kept->text == text, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // The 32K warning after every key is part of typing: no write per key.
    void overTheLimitWarningCostsNoWrite()
    {
        Fixture f;
        startWith(f, QByteArray(32000, 'n'));
        f.type(QStringLiteral("a"));
        QVERIFY(f.boxes.messageTexts().contains(QStringLiteral("Text exceeds limit of 32K.")));
        QVERIFY(!recovered(f));
        showSomeMessage(f);
        QCOMPARE(recovered(f)->text.size(), 32001);
    }

    // The recovery file goes once its text is in the data file.
    void aSaveRemovesTheRecoveryFile()
    {
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("abc"));
        showSomeMessage(f);
        QVERIFY(recovered(f));
        f.parts().notes().save();
        QVERIFY(!recovered(f));
        QCOMPARE(f.readFile(".dat"), QByteArray("abc") + Saved);
        // A signal's last save after it has nothing to write: no stale text
        // to offer at the next start.
        QVERIFY(!f.parts().notes().recovery().writeLatestNow());
        QVERIFY(!recovered(f));
    }

    // The next start offers the text; Yes shows it, changed, and the exit
    // saves it; No keeps it as an earlier version.
    void theNextStartOffersTheText_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MessageBox::IdYes);
        QTest::newRow("no") << int(MessageBox::IdNo);
    }
    void theNextStartOffersTheText()
    {
        QFETCH(int, answer);
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("lost? "));
        const QString typed = f.view().text();
        showSomeMessage(f);
        killAndRestart(f);

        f.boxes.msgBoxAnswers = {answer};
        f.start();
        QCOMPARE(f.boxes.messages.size(), 1);
        const ScriptedBoxes::Message &offer = f.boxes.messages[0];
        QVERIFY2(offer.text.startsWith(QStringLiteral("Scriblet ended without saving the text typed until ")),
            qPrintable(offer.text));
        QCOMPARE(offer.type, MessageBox::YesNo + MessageBox::Question);
        QCOMPARE(offer.title, f.parts().messages().title());
        // Each answer says what it does.
        QVERIFY2(offer.text.contains(QStringLiteral("No keeps it among the earlier texts")),
            qPrintable(offer.text));
        if (answer == MessageBox::IdYes) {
            QCOMPARE(f.view().text(), typed);
            QVERIFY(f.parts().changes().isChanged());
            QVERIFY(f.window->close());
            QCOMPARE(f.readFile(".dat"), typed.toUtf8());
        } else {
            QCOMPARE(f.view().text(), QString::fromLatin1(Saved));
            QCOMPARE(versions(f), QList<QByteArray>{typed.toUtf8()});
            QCOMPARE(f.parts().notes().file().versions().list()[0].why, KeptBecause::UnsavedTyping);
            QVERIFY(!recovered(f));
        }
    }

    // A recovery file with the data file's own text is no news.
    void sameTextAsTheDataFileIsNotOffered()
    {
        Fixture f;
        startWith(f, Saved);
        RecoveryFile::write(recoveryPath(f),
            RecoveryFile::Content{QString::fromLatin1(Saved), QDateTime::currentDateTime(), "none", {}});
        f.window.reset();
        f.start();
        QVERIFY(f.boxes.messages.isEmpty());
        QVERIFY(!recovered(f));
    }

    // The data file changed since the text was typed (another computer's
    // save arrived, then the window was killed): the restore merges that
    // change into the recovered text against the base the text grew from,
    // says so naming the lines, and the next save writes both.
    void restoreMergesAChangedDataFile()
    {
        Fixture f;
        startWith(f, "one\r\ntwo\r\nthree");
        f.type(QStringLiteral("mine "));
        showSomeMessage(f);
        killAndRestart(f);
        f.writeFile(".dat", "one\r\ntwo\r\nthree\r\ntheir line");

        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.start();
        QCOMPARE(f.boxes.messages.size(), 2);
        const QString told = f.boxes.messages[1].text;
        QVERIFY2(told.contains(QStringLiteral("Another computer or program")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("line 4")), qPrintable(told));
        const QString both = QStringLiteral("mine one\r\ntwo\r\nthree\r\ntheir line");
        QCOMPARE(f.view().text(), both);
        f.parts().notes().save();
        QCOMPARE(f.readFile(".dat"), both.toUtf8());
    }

    // The recovery file keeps the base the text grew from beside the text,
    // whatever either holds; one written before bases were kept reads with
    // none; a base longer than the file is damage.
    void recoveryFileKeepsItsBase_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("base");
        const RecoveryFile::Content both{QStringLiteral("typed\n\nbase 3\n"), QDateTime::currentDateTimeUtc(),
            "fp", QStringLiteral("b\n\nä")};
        QTest::newRow("text and base") << RecoveryFile::encode(both) << true << both.text << both.base;
        const RecoveryFile::Content empty{
            QStringLiteral("x"), QDateTime::currentDateTimeUtc(), "fp", QString()};
        QTest::newRow("empty base") << RecoveryFile::encode(empty) << true << QStringLiteral("x")
                                    << std::optional<QString>(QString());
        QTest::newRow("older file") << QByteArray(
            "Scriblet recovery 1\ntyped 2026-12-24T21:13:05.000Z\ndata fp\n\nold text")
                                    << true << QStringLiteral("old text") << std::optional<QString>();
        QTest::newRow("base past the end")
            << QByteArray("Scriblet recovery 1\ntyped 2026-12-24T21:13:05.000Z\ndata fp\nbase 99\n\nshort")
            << false << QString() << std::optional<QString>();
    }
    void recoveryFileKeepsItsBase()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, base);
        const std::optional<RecoveryFile::Content> read = RecoveryFile::decode(bytes);
        QCOMPARE(read.has_value(), valid);
        if (!read)
            return;
        QCOMPARE(read->text, text);
        QCOMPARE(read->base, base);
    }

    // Every write that changes the data file keeps the version it replaces;
    // a write of the same bytes keeps nothing; two in one second both stay.
    void savesKeepWhatTheyReplace()
    {
        Fixture f;
        startWith(f, Saved);
        f.parts().notes().save(); // the same bytes
        QVERIFY(versions(f).isEmpty());
        f.type(QStringLiteral("1"));
        f.parts().notes().save();
        f.type(QStringLiteral("2"));
        f.parts().notes().save();
        QCOMPARE(versions(f), (QList<QByteArray>{Saved, "1" + Saved}));
        const QStringList names = f.parts().notes().file().versions().names();
        QVERIFY2(
            names[0].startsWith(QStringLiteral("000001-")) && names[0].contains(QStringLiteral("-save-")),
            qPrintable(names[0]));
        QVERIFY(names[1].startsWith(QStringLiteral("000002-")));
        QCOMPARE(modeOf(f.parts().notes().file().versions().folder() + QLatin1Char('/') + names[0]), 0600);
    }

    // Clear keeps what it removed, and Undo brings it back.
    void clearKeepsTheTextAndUndoBringsItBack()
    {
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("x"));
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.parts().menu().clearAction->trigger();
        QCOMPARE(f.view().text(), QString());
        QCOMPARE(versions(f), QList<QByteArray>{"x" + Saved});
        QVERIFY(f.parts().menu().undoAction->isEnabled());
        f.parts().menu().undoAction->trigger();
        QCOMPARE(f.view().text(), QStringLiteral("x") + QString::fromLatin1(Saved));
    }

    // A text Clear or Restore takes from the window that the earlier
    // versions cannot take is said, as a failure is; the step still happens
    // and Undo still brings the text back. The versions folder is given to
    // another user, so this needs root.
    void replacedTextNotKeptIsSaid_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("Clear") << false;
        QTest::newRow("Restore of an earlier text") << true;
    }
    void replacedTextNotKeptIsSaid()
    {
        QFETCH(bool, restore);
        if (::geteuid() != 0)
            QSKIP("gives a folder to another user: needs root");
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("x"));
        f.parts().notes().save(); // keeps the saved notes as an earlier text
        const QString shown = f.view().text();
        const QString folder = f.parts().notes().file().versions().folder();
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        f.boxes.messages.clear();
        if (restore) {
            f.dialogs.onEarlierTexts = [](const EarlierTextsOffer &) { return 0; };
            f.parts().menu().earlierTextsAction->trigger();
            QCOMPARE(f.view().text(), QString::fromLatin1(Saved));
        } else {
            f.boxes.msgBoxAnswers = {MessageBox::IdYes};
            f.parts().menu().clearAction->trigger();
            QCOMPARE(f.view().text(), QString());
        }
        QStringList said;
        for (const auto &m : f.boxes.messages)
            if (m.type == int(MessageBox::Exclamation))
                said << m.text;
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(folder) && said[0].endsWith(u'.'), qPrintable(said[0]));
        QCOMPARE(versions(f), QList<QByteArray>{Saved});
        f.parts().menu().undoAction->trigger();
        QCOMPARE(f.view().text(), shown);
    }

    // Quick Exit leaves the data file as it was and keeps the text typed.
    void quickExitKeepsTheTextTyped()
    {
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("q"));
        showSomeMessage(f);
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.parts().menu().quickExitAction->trigger();
        QVERIFY(f.ended);
        QCOMPARE(f.readFile(".dat"), Saved);
        QCOMPARE(versions(f), QList<QByteArray>{"q" + Saved});
        QVERIFY(!recovered(f));
    }

    // Another program holds a write lock on the data file and never lets
    // go: Save waits a moment, then writes all the same.
    void aLockThatIsNeverReleasedDoesNotStopSave()
    {
        Fixture f;
        startWith(f, Saved);
        const int other = ::open(QFile::encodeName(f.path(".dat")).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(other >= 0);
        struct flock whole { };
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        QVERIFY(::fcntl(other, F_OFD_SETLK, &whole) == 0);
        f.type(QStringLiteral("x"));
        f.parts().notes().save();
        ::close(other);
        QCOMPARE(f.readFile(".dat"), "x" + Saved);
        QVERIFY(!f.parts().changes().isChanged());
    }

    // The lock a save takes on the data file keeps another copy, which
    // reaches the file through another name, from writing meanwhile; it is
    // gone with the save.
    void aSavesLockKeepsAnotherCopyOut()
    {
        Fixture f;
        startWith(f, Saved);
        const QString link = f.dir.filePath(QStringLiteral("elsewhere.dat"));
        QVERIFY(
            ::link(QFile::encodeName(f.path(".dat")).constData(), QFile::encodeName(link).constData()) == 0);
        const int other = ::open(QFile::encodeName(link).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(other >= 0);
        struct flock whole { };
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        {
            const FileWriteLock lock = f.parts().notes().file().lockForWrite();
            QVERIFY(lock.held());
            QVERIFY(::fcntl(other, F_OFD_SETLK, &whole) != 0);
        }
        QVERIFY(::fcntl(other, F_OFD_SETLK, &whole) == 0);
        ::close(other);
    }

    // Quick Exit where the earlier version cannot be kept (no versions
    // folder can be made): the recovery file keeps the text, and the next
    // start offers it.
    void quickExitThatCannotKeepAVersionKeepsTheRecoveryFile()
    {
        Fixture f;
        startWith(f, Saved);
        // A file where the versions' folder must go.
        QVERIFY(QDir().mkpath(f.folders().data));
        QFile blocker(f.folders().data + QStringLiteral("/versions"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.type(QStringLiteral("q"));
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.parts().menu().quickExitAction->trigger();
        QVERIFY(f.ended);
        QCOMPARE(f.readFile(".dat"), Saved);
        QVERIFY(versions(f).isEmpty());
        QCOMPARE(recovered(f)->text, QStringLiteral("q") + QString::fromLatin1(Saved));
        killAndRestart(f);
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.start();
        QCOMPARE(f.view().text(), QStringLiteral("q") + QString::fromLatin1(Saved));
    }

    // The recovery file is never written through a link in its place, and
    // a link in its folder's place is refused.
    void neverWrittenThroughALink()
    {
        Fixture f;
        startWith(f, Saved);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + QStringLiteral("/target");
        QFile(target).open(QIODevice::WriteOnly);
        QDir().mkpath(f.folders().state);
        QVERIFY(QFile::link(target, recoveryPath(f)));
        f.type(QStringLiteral("a"));
        showSomeMessage(f);
        QVERIFY(recovered(f));
        QCOMPARE(QFileInfo(target).size(), 0);
        QVERIFY(!QFileInfo(recoveryPath(f)).isSymLink());

        QVERIFY(QDir(f.folders().state).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), f.folders().state));
        f.type(QStringLiteral("b"));
        showSomeMessage(f);
        f.parts().notes().recovery().finish();
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("target")});
    }

    // Text saved over the limit opens at the next start after the message,
    // kept as a version first; the same file changed by another program, or
    // any other file over the limit, still ends the start untouched.
    void overTheLimitReachableNextStart_data()
    {
        QTest::addColumn<bool>("changedOutside");
        QTest::newRow("our own write: opens") << false;
        QTest::newRow("changed since: ends") << true;
    }
    void overTheLimitReachableNextStart()
    {
        QFETCH(bool, changedOutside);
        const QString TooLong = QStringLiteral("The Scriblet data file exceeds 32K in length.\r\n"
                                               "Reduce file size before restarting.");
        Fixture f;
        startWith(f, Saved);
        f.view().setSelText(QString(33000, QLatin1Char('p')));
        QVERIFY(f.boxes.messageTexts().contains(QStringLiteral("Text exceeds limit of 32K.")));
        QVERIFY(f.window->close());
        const QByteArray written = f.readFile(".dat");
        QCOMPARE(written.size(), 33000 + Saved.size());
        if (changedOutside)
            f.writeFile(".dat", written + "!");
        const QByteArray before = f.readFile(".dat");
        f.window.reset();
        f.boxes.messages.clear();
        QCOMPARE(f.load(), !changedOutside);
        QCOMPARE(f.readFile(".dat"), before);
        if (changedOutside) {
            QCOMPARE(f.boxes.messageTexts(), QStringList{TooLong});
            return;
        }
        // The box says what happens: the text opens, kept as it was.
        const QString versionsFolder = f.parts().notes().file().versions().folder();
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{
                QStringLiteral("The Scriblet data file exceeds 32K in length.\r\n"
                               "Scriblet saved it so, and opens it: the long text is kept among the "
                               "earlier texts in %1, and the next save writes the text as it is then.")
                    .arg(versionsFolder)});
        QCOMPARE(f.view().text().toUtf8(), written);
        QCOMPARE(versions(f).last(), written);
        // The next save writes the text as it is then, shortened or not.
        f.view().setSelStart(0);
        f.view().setSelLength(1000);
        f.view().setSelText(QString());
        QVERIFY(f.window->close());
        QCOMPARE(f.readFile(".dat"), written.mid(1000));
    }

    // The same when the earlier versions cannot take the long text (their
    // folder is another user's, so this needs root): after the box, the
    // failure is said, so that nobody saves over the text believing it kept.
    void overTheLimitNotKeptIsSaid()
    {
        if (::geteuid() != 0)
            QSKIP("gives a folder to another user: needs root");
        Fixture f;
        startWith(f, Saved);
        f.view().setSelText(QString(33000, QLatin1Char('p')));
        QVERIFY(f.window->close());
        const QString folder = f.parts().notes().file().versions().folder();
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        f.window.reset();
        f.boxes.messages.clear();
        QVERIFY(f.load());
        const QStringList said = f.boxes.messageTexts();
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[0].contains(QStringLiteral("Scriblet saved it so, and opens it")), qPrintable(said[0]));
        QVERIFY2(said[1].contains(folder) && said[1].endsWith(u'.'), qPrintable(said[1]));
        QCOMPARE(f.view().text().size(), 33000 + Saved.size());
    }

    // A paste of more than 1 MB is not taken: the text stays as it was.
    void hugePasteIsRefused()
    {
        Fixture f;
        startWith(f, Saved);
        QGuiApplication::clipboard()->setText(QString(TextView::MaxPasteLength + 1, QLatin1Char('c')));
        f.parts().editCommands().updateMenu();
        f.parts().editCommands().paste();
        QCOMPARE(f.view().text(), QString::fromLatin1(Saved));
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("The text on the clipboard is too long for Scriblet.")});
    }

    // The latest text can be written whole from another thread while the
    // window's thread does something else.
    void latestTextWrittenFromAnotherThread()
    {
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("z"));
        showSomeMessage(f);
        f.parts().notes().recovery().finish();
        QVERIFY(QFile::remove(recoveryPath(f)));
        bool written = false;
        std::thread other([&] { written = f.parts().notes().recovery().writeLatestNow(); });
        other.join();
        QVERIFY(written);
        QCOMPARE(RecoveryFile::read(recoveryPath(f))->text, QStringLiteral("z") + QString::fromLatin1(Saved));
    }
};

QTEST_MAIN(NotesTest)
#include "tst_notes.moc"
