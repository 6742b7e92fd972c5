/*
 * Runs the application from start to exit and checks what is on disk afterwards. A test lays out
 * settings and data file through a Fixture, starts it, types or commits text, ends it and compares
 * stored values or raw bytes. The changed mark decides whether an exit writes the notes, while a
 * normal exit writes the settings either way. close() returns false when the exit is refused, and
 * f.ended tells whether the application really ended. Message boxes are recorded, so a test can
 * demand that one appeared or that none did.
 */
#include "appearance/wordwrap.h"
#include "editing/changewatcher.h"
#include "files/atomicfile.h"
#include "fixture.h"
#include "shell/notes.h"
#include "shell/windowgeometry.h"
#include "store/welcometext.h"
#include "widgets/textview.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QtTest>

namespace {
// The settings a normal exit is expected to leave behind. PrntLines is not among them: the first
// test checks that it stays absent.
const QStringList exitKeys = {"Height", "Width", "Forecolor", "Backcolor", "FontName", "FontSize", "FontBold",
    "FontItalic", "LeftJustify", "WordWrap"};
}

class ExitTest : public QObject {
    Q_OBJECT
private slots:
    void firstExitWritesSettingsOnly()
    {
        Fixture f;
        f.start();
        QVERIFY(f.window->close());
        QVERIFY(f.ended);
        // Nothing was typed, so the welcome text on screen is not written as if it were the user's
        // notes.
        QVERIFY(!f.exists(".dat"));
        for (const QString &key : exitKeys)
            QVERIFY2(!f.storedSetting(key).isNull(), qPrintable(key));
        QVERIFY(f.storedSetting("PrntLines").isNull());
        // Numbers are stored with a leading blank where a minus sign would stand: " 9.75", but
        // "-1". On is -1 and off is " 0", so comparing without the blank would fail.
        QCOMPARE(f.storedSetting("FontSize"), QStringLiteral(" 9.75"));
        QCOMPARE(f.storedSetting("FontBold"), QStringLiteral("-1"));
        QCOMPARE(f.storedSetting("FontItalic"), QStringLiteral(" 0"));
        QCOMPARE(f.storedSetting("Backcolor"), QStringLiteral(" 8454143"));
        QCOMPARE(f.storedSetting("Height"), QStringLiteral(" 8640"));
        QCOMPARE(f.storedSetting("Width"), QStringLiteral(" 12288"));
        QCOMPARE(f.help.quits, 1);
    }

    // Fills the table for exitMatrix further down: three window states, each with and without an
    // edit, make six rows. State 0 is the normal window, 1 minimised and 2 maximised.
    void exitMatrix_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("state");
        for (int state : {0, 1, 2})
            for (bool edit : {false, true})
                QTest::addRow("%s, state %d", edit ? "changed" : "unchanged", state) << edit << state;
    }
    void noStoredSizeStaysAbsentAfterAMinimisedOrMaximisedExit_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("minimised") << 1;
        QTest::newRow("maximised") << 2;
    }
    // A minimised or maximised window does not have the size the user chose. With no earlier size
    // in the settings there is nothing right to store, so both keys stay absent.
    void noStoredSizeStaysAbsentAfterAMinimisedOrMaximisedExit()
    {
        QFETCH(int, state);
        Fixture f;
        f.writeSettings({"FontBold=-1"});
        f.start();
        f.parts().geometry().setState(WindowGeometry::State(state));
        QVERIFY(f.window->close());
        QVERIFY(f.storedSetting("Height").isNull());
        QVERIFY(f.storedSetting("Width").isNull());
        // Shows that the exit did write the settings and left out just the size.
        QCOMPARE(f.storedSetting("WordWrap"), QStringLiteral(" 0"));
    }

    void exitMatrix()
    {
        QFETCH(bool, edit);
        QFETCH(int, state);
        Fixture f;
        // The window starts with this stored size. The exit has to give back the same numbers in
        // all three states, not the size of a minimised or maximised window.
        f.writeSettings({"Height= 5000", "Width= 7000", "FontBold=1"});
        f.start();
        if (edit)
            f.type(QStringLiteral("new "));
        QCOMPARE(f.parts().changes().isChanged(), edit);
        f.parts().geometry().setState(WindowGeometry::State(state));
        QVERIFY(f.window->close());
        // The data file did not exist before, so its presence shows whether the exit wrote the
        // notes: after an edit yes, otherwise no.
        QCOMPARE(f.exists(".dat"), edit);
        // Typing starts at the top of the text, so the new word stands before the welcome text,
        // which is now saved with it.
        if (edit)
            QCOMPARE(f.readFile(".dat"), ("new " + welcomeText()).toUtf8());
        QCOMPARE(f.storedSetting("Height"), QStringLiteral(" 5000"));
        QCOMPARE(f.storedSetting("Width"), QStringLiteral(" 7000"));
        QCOMPARE(f.storedSetting("FontBold"), QStringLiteral("-1")); // 1 read as on, written as -1
        QCOMPARE(f.storedSetting("WordWrap"), QStringLiteral(" 0"));
    }

    void loadedFileIsRewrittenUnchanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n");
        // A lone LF, a lone CR and CR LF are three different breaks, and none may be turned into
        // another.
        QTest::newRow("mixed breaks") << QByteArray("a\nb\rc\r\n\n\rd");
        // The length is given because the NUL would otherwise end the string after the a.
        QTest::newRow("nul and tab") << QByteArray("a\0b\tc", 5);
        // Qt's plain-text conversion turns these characters into a blank and line feeds, so they
        // are easily lost on the way through a text view. The literal is split because \xa0b would
        // be read as one longer hex number.
        QTest::newRow("no-break space, line separator") << QByteArray("a\xc2\xa0"
                                                                      "b\xe2\x80\xa8"
                                                                      "c\xe2\x80\xa9");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbfx");
        // An empty file is not a missing one: it must stay empty and not be filled with the
        // welcome text.
        QTest::newRow("zero bytes") << QByteArray();
    }
    void loadedFileIsRewrittenUnchanged()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", content);
        // The second start reads what the first exit left, so a change that shows up only after a
        // round trip is caught too.
        for (int run = 0; run < 2; ++run) {
            f.start();
            QVERIFY(f.window->close());
            QCOMPARE(f.readFile(".dat"), content);
            QVERIFY(f.exists(".dat"));
        }
    }

    void windows1252FileKeepsItsBytes()
    {
        Fixture f;
        f.writeSettings({});
        // 20000 bytes that UTF-8 would make 40000: the next start must not refuse them.
        const QByteArray bytes = QByteArray("caf\xe9 \x80 \x81\r\n") + QByteArray(19990, '\xe9');
        // The first part has 10 bytes and the rest 19990, which makes the 20000.
        f.writeFile(".dat", bytes);
        f.start();
        // The bytes are read as Windows-1252: 0x80 is the euro sign. 0x81 has no character there
        // and appears as U+0081, which lets the exit write the same byte again.
        QVERIFY(f.view().text().startsWith(QStringLiteral("caf\u00e9 \u20ac \u0081\r\n\u00e9")));
        QVERIFY(f.window->close());
        QCOMPARE(f.readFile(".dat"), bytes);

        // A character outside the code page: the file becomes UTF-8.
        Fixture g;
        g.writeSettings({});
        g.writeFile(".dat", "caf\xe9");
        g.start();
        // Windows-1252 has no check mark, so the file cannot stay in that encoding.
        g.type(QStringLiteral("\u2713"));
        QVERIFY(g.window->close());
        // The whole file changes over, not just the new character: the é that was the byte e9 is
        // now c3 a9.
        QCOMPARE(g.readFile(".dat"),
            QByteArray("\xe2\x9c\x93"
                       "caf\xc3\xa9"));
    }

    // A UTF-8 file with one stray byte shows what was meant; unchanged it
    // keeps its bytes, and what is typed joins them as UTF-8.
    void mostlyUtf8FileKeepsItsBytes()
    {
        // The last byte, ef, would begin a three-byte sequence in UTF-8, but nothing follows. It
        // alone is read as Windows-1252, giving ï, while the letters before it are read as UTF-8.
        const QByteArray bytes("caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac"
                               "5\xef");
        for (const bool typing : {false, true}) {
            Fixture f;
            f.writeSettings({});
            f.writeFile(".dat", bytes);
            f.start();
            QCOMPARE(f.view().text(), QStringLiteral("caf\u00e9 cr\u00e8me \u20ac5\u00ef"));
            if (typing)
                f.type(QStringLiteral("\u2192"));
            QVERIFY(f.window->close());
            // The typed arrow is e2 86 92 in front. The stray ef stays one byte and does not
            // become c3 af.
            QCOMPARE(f.readFile(".dat"), typing ? QByteArray("\xe2\x86\x92") + bytes : bytes);
        }
    }

    // Stray Windows-1252 bytes around a character outside the Basic
    // Multilingual Plane (two UTF-16 units): an edit of that character, or
    // beside it, writes only the edit as UTF-8 and keeps the bytes around it.
    void strayBytesBesideAnEditedEmojiStay_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        // The text is é, blank, emoji, blank, é, and the emoji fills positions 2 and 3. U+1F600
        // and U+1F601 share their first UTF-16 unit, so a comparison unit by unit would find half
        // a pair changed.
        QTest::newRow("the emoji changed")
            << 2 << 2 << QStringLiteral("\U0001F601") << QByteArray("\xe9 \xf0\x9f\x98\x81 \xe9");
        // U+1FA00 shares the second UTF-16 unit of U+1F600.
        QTest::newRow("the emoji changed, same second unit")
            << 2 << 2 << QStringLiteral("\U0001FA00") << QByteArray("\xe9 \xf0\x9f\xa8\x80 \xe9");
        // Position 4 is just behind the pair, so x lands between the emoji and the blank, and the
        // emoji's four bytes stay as they were.
        QTest::newRow("a letter typed after the emoji")
            << 4 << 0 << QStringLiteral("x") << QByteArray("\xe9 \xf0\x9f\x98\x80x \xe9");
        QTest::newRow("a letter typed before the emoji")
            << 2 << 0 << QStringLiteral("x") << QByteArray("\xe9 x\xf0\x9f\x98\x80 \xe9");
    }
    void strayBytesBesideAnEditedEmojiStay()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, typed);
        Fixture f;
        f.writeSettings({});
        // An e9 followed by a blank, or by nothing, is not UTF-8, so both ends are stray bytes
        // around a valid four-byte emoji.
        f.writeFile(".dat", "\xe9 \xf0\x9f\x98\x80 \xe9");
        f.start();
        QCOMPARE(f.view().text(), QStringLiteral("\u00e9 \U0001F600 \u00e9"));
        f.view().setSelStart(selStart);
        f.view().setSelLength(selLength);
        // As an emoji picker or a compose key gives it: an input-method commit.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(&f.view(), &commit);
        QVERIFY(f.window->close());
        QTEST(f.readFile(".dat"), "expected");
    }

    // The data file links to a file in another folder (a synced one, say)
    // that is not written yet: the start says nothing, the exit writes the
    // notes there, and the data file stays the link.
    void linkToAFileNotYetWritten_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute link") << false;
        QTest::newRow("relative link") << true;
    }
    void linkToAFileNotYetWritten()
    {
        QFETCH(bool, relative);
        Fixture f;
        QTemporaryDir elsewhere;
        const QString folder = elsewhere.filePath(QStringLiteral("synced"));
        QVERIFY(QDir().mkpath(folder));
        const QString notes = folder + QStringLiteral("/notes.txt");
        // The link is made while its target does not exist. A relative target counts from the
        // folder that holds the link, so the path is worked out from the Fixture's folder.
        QVERIFY(QFile::link(relative ? QDir(f.dir.path()).relativeFilePath(notes) : notes, f.path(".dat")));
        f.writeSettings({});
        f.start();
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.view().text(), welcomeText());
        f.type(QStringLiteral("first "));
        QVERIFY(f.window->close());
        QVERIFY(f.boxes.messages.isEmpty());
        // Replacing the link itself with a plain file would cut the tie to the other folder. The
        // link must remain and still lead to the same place.
        QVERIFY(QFileInfo(f.path(".dat")).isSymLink());
        QCOMPARE(QFileInfo(f.path(".dat")).symLinkTarget(), QFileInfo(notes).absoluteFilePath());
        QFile written(notes);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), ("first " + welcomeText()).toUtf8());
        // notes.txt is the one file there, so the save left no side file in the target's folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
    }

    void unreadableDataFileIsNeverWrittenOver()
    {
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", "precious");
        f.start();
        // As if the read had failed at start (root reads any file).
        f.parts().notes().file().markUnreadable();
        f.type(QStringLiteral("x"));
        f.parts().notes().save();
        QCOMPARE(f.boxes.messages.size(), 1);
        QVERIFY(f.boxes.messages[0].text.contains(QStringLiteral("could not be read")));
        QVERIFY(!f.window->close()); // the exit says so and keeps the window
        // The unattended exit has to end in any case, but it must not write over the file either.
        f.window->closeUnattended();
        QVERIFY(f.ended);
        QCOMPARE(f.readFile(".dat"), QByteArray("precious"));
    }

    // 6 and 7 are the numbers a message box returns for Yes and No.
    void quickExit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << 6;
        QTest::newRow("no") << 7;
    }
    void quickExit()
    {
        QFETCH(int, answer);
        Fixture f;
        f.writeSettings({"Height= 5000"});
        f.writeFile(".dat", "old");
        // Kept from before the start, to show that neither answer writes the settings, not even
        // the ones a normal exit would add.
        const QByteArray ini = f.readFile(".ini");
        f.start();
        f.type(QStringLiteral("typed "));
        f.boxes.msgBoxAnswers = {answer};
        f.parts().menu().quickExitAction->trigger();
        QCOMPARE(f.boxes.messageTexts(), QStringList{"Exit without saving current Scriblet data?"});
        // The second button, No, is the default, so a hasty Enter does not throw the text away.
        // quickExitDefaultsToNo relies on this.
        QCOMPARE(
            f.boxes.messages[0].type, MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2);
        QCOMPARE(f.ended, answer == 6);
        QCOMPARE(f.window->isVisible(), answer == 7);
        QCOMPARE(f.help.quits, answer == 6 ? 1 : 0);
        // The typed text reaches the file under neither answer. After No it is still in the view,
        // where a later save can take it.
        QCOMPARE(f.readFile(".dat"), QByteArray("old"));
        QCOMPARE(f.readFile(".ini"), ini);
        if (answer == 7)
            QCOMPARE(f.view().text(), QStringLiteral("typed old"));
    }

    void quickExitDefaultsToNo()
    {
        Fixture f;
        f.start();
        f.parts().menu().quickExitAction->trigger(); // the scripted user presses Enter: the default button
        QVERIFY(!f.ended);
    }

    // A save by command writes even when nothing has changed, so the untouched welcome text gets a
    // data file here, unlike at an exit.
    void fileSaveWritesDataNeverBackup()
    {
        Fixture f;
        f.writeSettings({});
        f.start();
        QVERIFY(!f.parts().changes().isChanged());
        f.parts().notes().save();
        QCOMPARE(f.readFile(".dat"), welcomeText().toUtf8());
        QVERIFY(!f.exists(".bak"));
        f.type(QStringLiteral("x"));
        QVERIFY(f.parts().changes().isChanged());
        f.parts().notes().save();
        // A save that worked clears the mark, and an exit after it has nothing left to write.
        QVERIFY(!f.parts().changes().isChanged());
        QCOMPARE(f.readFile(".dat"), ("x" + welcomeText()).toUtf8());
        QVERIFY(f.boxes.messages.isEmpty());
    }

    void failedSaveIsShownAndKeepsTheText()
    {
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", "old");
        f.start();
        f.type(QStringLiteral("new "));
        // A folder takes the name of the side file that the save needs, so the data file itself is
        // never reached.
        QVERIFY(QDir().mkdir(AtomicFile::sideFilePath(f.path(".dat")))); // the write cannot happen
        f.parts().notes().save();
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        QVERIFY(f.boxes.messages[0].text.endsWith(QLatin1Char('.')));
        QVERIFY(f.boxes.messages[0].text.contains(QStringLiteral("scriblet.dat")));
        // The mark must survive the failure. If it were cleared, the next exit would take the text
        // for saved and lose it.
        QVERIFY(f.parts().changes().isChanged());
        QCOMPARE(f.view().text(), QStringLiteral("new old"));

        // An exit that cannot write keeps the window open with the text.
        QVERIFY(!f.window->close());
        QVERIFY(!f.ended);
        QVERIFY(f.window->isVisible());
        // The refused exit shows a message of its own, the second after the one from the save, and
        // the old contents are still in the file.
        QCOMPARE(f.boxes.messages.size(), 2);
        QCOMPARE(f.readFile(".dat"), QByteArray("old"));

        // Once the write can happen, the next exit saves.
        QDir().rmdir(AtomicFile::sideFilePath(f.path(".dat")));
        QVERIFY(f.window->close());
        QVERIFY(f.ended);
        QCOMPARE(f.readFile(".dat"), QByteArray("new old"));
    }

    void unattendedExitEndsEvenWhenTheWriteFails()
    {
        Fixture f;
        f.writeSettings({});
        f.start();
        f.type(QStringLiteral("y"));
        QVERIFY(QDir().mkdir(AtomicFile::sideFilePath(f.path(".dat"))));
        // Nobody is there to answer a box, so this exit ends without one where close() would have
        // kept the window open.
        f.window->closeUnattended();
        QVERIFY(f.ended);
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.storedSetting("WordWrap"), QStringLiteral(" 0")); // what could be written was
    }
};

QTEST_MAIN(ExitTest)
#include "tst_exit.moc"
