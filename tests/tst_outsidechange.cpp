#include "editing/changewatcher.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/versions.h"
#include "widgets/textview.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdio>

#include <unistd.h>

namespace {

const QByteArray Ours = "our notes";
const QByteArray Theirs = "their newer notes";
const QByteArray Lines = "our notes\r\nmiddle\r\nend";

// Another program replaces the file the way editors and sync clients do:
// a new file renamed over the old one.
void replaceOutside(const Fixture &f, const QByteArray &bytes)
{
    const QString fresh = f.path(".new");
    QFile file(fresh);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(f.path(".dat")).constData())
        == 0);
}

QString kept(const QString &folder, const char *what)
{
    return folder + QStringLiteral("/scriblet.") + QLatin1String(what)
        + QStringLiteral("-20261222-150400.dat");
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Our notes with "typed " typed over them, and then another program
// replaces the data file with theirs.
void typeWhileReplacedOutside(Fixture &f, const QByteArray &theirs = Theirs)
{
    f.startWith(Ours);
    f.type(QStringLiteral("typed "));
    replaceOutside(f, theirs);
}

// The next start of the program in the fixture's folder.
void restart(Fixture &f)
{
    f.window.reset();
    f.ended = false;
    f.boxes.messages.clear();
    f.start();
}

} // namespace

class OutsideChangeTest : public QObject {
    Q_OBJECT
private slots:
    // File Save and an exit somebody can answer, right after another
    // program wrote the file: no question; its changes are merged into the
    // text, the save writes both, and its version is kept as an earlier one
    // kept because of another computer or program. One that does not load
    // (longer than 32K) is kept whole and written over.
    void saveMergesTheOtherVersion_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QByteArray>("written");
        const QByteArray apart = Lines + "\r\ntheir line";
        QTest::newRow("save") << false << apart << QByteArray("typed ") + apart;
        QTest::newRow("exit") << true << apart << QByteArray("typed ") + apart;
        const QByteArray longer = QByteArray("their long notes ") + QByteArray(40000, 'x') + "end";
        QTest::newRow("save, theirs longer than 32K") << false << longer << QByteArray("typed ") + Lines;
        QTest::newRow("exit, theirs longer than 32K") << true << longer << QByteArray("typed ") + Lines;
    }
    void saveMergesTheOtherVersion()
    {
        QFETCH(bool, exit);
        QFETCH(QByteArray, theirs);
        QFETCH(QByteArray, written);
        Fixture f;
        f.startWith(Lines);
        f.type(QStringLiteral("typed "));
        replaceOutside(f, theirs);
        const bool closed = exit ? f.window->close() : (f.parts().notes().save(), false);

        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), written);
        QCOMPARE(closed, exit);
        const Versions &versions = f.parts().notes().file().versions();
        const QList<Version> kept = versions.list();
        QVERIFY(!kept.isEmpty());
        QCOMPARE(kept.last().why, KeptBecause::Outside);
        QCOMPARE(contents(versions.folder() + QLatin1Char('/') + kept.last().name), theirs);
        QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.dat")}), QStringList{"scriblet.dat"});
    }

    // Another program's version that does not load is only in the data
    // file: when the earlier versions cannot take it (their folder is
    // another user's, so this needs root), the save still writes and says
    // why it was not kept.
    void otherVersionNotKeptIsSaid()
    {
        if (::geteuid() != 0)
            QSKIP("gives a folder to another user: needs root");
        Fixture f;
        f.startWith(Lines);
        f.type(QStringLiteral("typed "));
        const QString folder = f.parts().notes().file().versions().folder();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        replaceOutside(f, QByteArray("their long notes ") + QByteArray(40000, 'x'));
        f.boxes.messages.clear();
        f.parts().notes().save();
        QCOMPARE(f.readFile(".dat"), QByteArray("typed ") + Lines);
        QCOMPARE(f.boxes.messages.size(), 1);
        const QString said = f.boxes.messages.first().text;
        QCOMPARE(f.boxes.messages.first().type, int(MessageBox::Exclamation));
        QVERIFY2(said.contains(folder) && said.endsWith(u'.'), qPrintable(said));
    }

    // Both changed the same word: both texts stay, this computer's first,
    // and the save says once how many places and which lines.
    void sameWordChangedKeepsBothAndSaysSo()
    {
        Fixture f;
        f.startWith("one\r\ntwo\r\nthree");
        f.view().setSelStart(5);
        f.view().setSelLength(3);
        f.type(QStringLiteral("2"));
        replaceOutside(f, "one\r\nzwei\r\nthree");
        f.parts().notes().save();
        QCOMPARE(f.boxes.messages.size(), 1);
        const QString told = f.boxes.messages[0].text;
        QVERIFY2(told.contains(QStringLiteral("Another computer or program")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("1 place")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("in line 3")), qPrintable(told));
        const QByteArray onDisk = f.readFile(".dat");
        QVERIFY2(onDisk.startsWith("one\r\n2") && onDisk.contains("zwei") && onDisk.endsWith("three"),
            onDisk.constData());
        QVERIFY(onDisk.indexOf("2") < onDisk.indexOf("zwei"));
        QCOMPARE(f.view().text().toUtf8(), onDisk);
    }

    // A version that arrives while the question is open is looked at once
    // it is answered: here it holds the window's own text, so the window
    // is saved, with nothing left to ask at the exit.
    void aVersionArrivingWhileAskedIsLookedAtAfter()
    {
        Fixture f;
        typeWhileReplacedOutside(f);
        f.boxes.msgBoxAnswers = {MessageBox::IdNo};
        bool arrived = false;
        f.boxes.onMessage = [&](const ScriptedBoxes::Message &) {
            if (arrived)
                return;
            arrived = true;
            replaceOutside(f, "typed " + Ours);
            // The file watch hears it while the question is open.
            QTest::qWait(600);
        };
        f.parts().notes().save();
        QVERIFY(arrived);
        QTRY_VERIFY(!f.parts().changes().isChanged());
        QCOMPARE(f.view().text(), QString::fromLatin1("typed " + Ours));
        f.boxes.messages.clear();
        QVERIFY(f.window->close());
        QVERIFY(f.boxes.messages.isEmpty());
    }

    // A text nobody changed is older than the other program's version: no
    // exit writes it back, and nobody is asked.
    void unchangedTextNeverRevertsIt_data()
    {
        QTest::addColumn<bool>("unattended");
        QTest::newRow("close") << false;
        QTest::newRow("signal") << true;
    }
    void unchangedTextNeverRevertsIt()
    {
        QFETCH(bool, unattended);
        Fixture f;
        f.startWith(Ours);
        QVERIFY(f.parts().changes().isChanged()); // a loaded file counts as changed
        replaceOutside(f, Theirs);
        if (unattended)
            f.window->closeUnattended();
        else
            QVERIFY(f.window->close());
        QVERIFY(f.ended);
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), Theirs);
        QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.dat")}), QStringList{"scriblet.dat"});
    }

    // The same bytes written again (a sync client, a touch) are no change.
    void sameContentIsNoChange()
    {
        Fixture f;
        f.startWith(Ours);
        f.type(QStringLiteral("x"));
        f.parts().notes().save();
        replaceOutside(f, QByteArray("x") + Ours);
        f.type(QStringLiteral("y"));
        QVERIFY(f.window->close());
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), QByteArray("xy") + Ours);
    }

    // Nobody can answer: the other version stays the data file, the text
    // goes beside it, and the next start names the copy.
    void nobodyToAskKeepsBoth()
    {
        Fixture f;
        typeWhileReplacedOutside(f);
        f.window->closeUnattended();
        QVERIFY(f.ended);
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), Theirs);
        const QString copy = kept(f.dir.path(), "unsaved");
        QCOMPARE(contents(copy), QByteArray("typed ") + Ours);

        restart(f);
        QCOMPARE(f.boxes.messages.size(), 1);
        QVERIFY(f.boxes.messages[0].text.contains(copy));
        QVERIFY(f.boxes.messages[0].text.contains(QStringLiteral("another computer or program")));
        restart(f); // said once
        QVERIFY(f.boxes.messages.isEmpty());
    }

    // A data file created by someone else while the welcome text shows:
    // with no base, both texts are kept whole, this one's first.
    void fileCreatedOutside()
    {
        Fixture f;
        f.writeSettings({});
        f.start();
        f.type(QStringLiteral("mine"));
        const QString welcome = f.view().text();
        replaceOutside(f, Theirs);
        f.parts().notes().save();
        const QString onDisk = QString::fromUtf8(f.readFile(".dat"));
        QVERIFY2(
            onDisk.contains(welcome) && onDisk.contains(QString::fromLatin1(Theirs)), qPrintable(onDisk));
        QVERIFY(onDisk.indexOf(welcome) < onDisk.indexOf(QString::fromLatin1(Theirs)));
    }

    // A data file that cannot be written and nobody to answer: the text goes
    // to the backup, then to the user's data folder; the next start says so.
    void unwritableDataFileKeepsTextElsewhere_data()
    {
        QTest::addColumn<bool>("folderRenamed");
        QTest::newRow("data file is a folder: a copy beside it") << false;
        QTest::newRow("program folder renamed: the user's folder") << true;
    }
    void unwritableDataFileKeepsTextElsewhere()
    {
        QFETCH(bool, folderRenamed);
        Fixture f;
        f.writeSettings({});
        if (!folderRenamed)
            QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("scriblet.dat")));
        else
            f.writeFile(".dat", Ours);
        f.start();
        f.boxes.messages.clear();
        f.type(QStringLiteral("typed "));
        const QString moved = f.dir.path() + QStringLiteral("-moved");
        if (folderRenamed)
            QVERIFY(QDir().rename(f.dir.path(), moved));
        f.window->closeUnattended();
        QVERIFY(f.ended);
        if (folderRenamed)
            QVERIFY(QDir().rename(moved, f.dir.path()));

        // A folder in the data file's place is reported at start like an
        // unreadable file: the text goes to a copy beside it.
        const QString where = folderRenamed ? kept(f.userData.path() + QStringLiteral("/scriblet"), "unsaved")
                                            : kept(f.dir.path(), "unsaved");
        QCOMPARE(contents(where), f.view().text().toUtf8());
        if (folderRenamed)
            QCOMPARE(f.readFile(".dat"), Ours);

        restart(f);
        QVERIFY(!f.boxes.messages.isEmpty());
        QVERIFY2(f.boxes.messages.last().text.contains(where), qPrintable(f.boxes.messages.last().text));
    }

    // Notes that could not be read at start are never written over, and
    // what was typed over them is kept beside them.
    void unreadableFileKeepsTypedText()
    {
        Fixture f;
        f.startWith("precious");
        f.parts().notes().file().markUnreadable(); // as if the read had failed (root reads any file)
        f.type(QStringLiteral("x"));
        f.window->closeUnattended();
        QCOMPARE(f.readFile(".dat"), QByteArray("precious"));
        const QString copy = kept(f.dir.path(), "unsaved");
        QCOMPARE(contents(copy), QByteArray("xprecious"));
        restart(f);
        QCOMPARE(f.boxes.messages.size(), 1);
        QVERIFY(f.boxes.messages[0].text.contains(copy));
    }
};

QTEST_MAIN(OutsideChangeTest)
#include "tst_outsidechange.moc"
