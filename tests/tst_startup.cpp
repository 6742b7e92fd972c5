/*
 * Runs the program's startup against scripted screens, message boxes, help and single-copy checks,
 * and looks at the state it leaves behind. A test first sets the scene in its fixture (files,
 * version, screen size), then calls load() or start(), then inspects the views, the window
 * geometry, the messages and the files on disk. The order matters, since startup reads those
 * inputs. A false result from load() means startup ended early, as for an oversized data file or a
 * second copy. Some tests go on to close the window, to check what the exit writes or leaves
 * alone.
 */
#include "appearance/wordwrap.h"
#include "editing/changewatcher.h"
#include "editing/cursormode.h"
#include "fixture.h"
#include "killedwrite.h"
#include "printing/linesperpage.h"
#include "shell/minutetimer.h"
#include "shell/notes.h"
#include "shell/statuspanel.h"
#include "shell/windowgeometry.h"
#include "shell/windowmenu.h"
#include "store/notesfile.h"
#include "store/settings.h"
#include "store/welcometext.h"
#include "widgets/textview.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Qt Test calls the private slots as tests. A slot ending in _data fills a table first, and its
// partner then runs once per row. Every test builds its own fixture or scripted platform, so no
// state passes between them.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Neither settings nor data file exists here. Both views get the welcome text, and the window
    // starts minimised with the help file shown.
    void firstRunWithoutFiles()
    {
        Fixture f;
        QVERIFY(f.load());
        MainWindow &w = *f.window;
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised);
        QCOMPARE(f.help.shown, QStringList{f.path(".hlp")});
        QCOMPARE(f.parts().views()[0]->text(), welcomeText());
        QCOMPARE(f.parts().views()[1]->text(), welcomeText());
        QVERIFY(!f.parts().changes().isChanged());
        QCOMPARE(f.parts().messages().title(), QStringLiteral("     Scriblet"));
        QCOMPARE(f.parts().views().active().backColor(), 8454143);
        QCOMPARE(w.backColor(), 8454143);
        QCOMPARE(f.parts().views().active().fontName(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.parts().views().active().fontSize(), 9.75f);
        QVERIFY(f.parts().views().active().fontBold());
        QVERIFY(!f.parts().views().active().fontItalic());
        QCOMPARE(f.parts().views().active().foreColor(), 0);
        QCOMPARE(f.parts().views().activeIndex(), 0);
        QCOMPARE(f.parts().wordWrap().tag(), QStringLiteral("Off"));
        QVERIFY(!f.parts().menu().leftJustifyAction->isChecked());
        QCOMPARE(f.parts().linesPerPage().count(), 0);
        QVERIFY(f.parts().cursorMode().isInsert());
        // Sizes are in twips, 15 to a pixel: 768 * 15 * 3 / 4 is 8640 high, and 1024 * 15 * 4 / 5
        // is 12288 wide.
        QCOMPARE(f.parts().geometry().outerTwips().height(), 768 * 15 * 3 / 4);
        QCOMPARE(f.parts().geometry().outerTwips().width(), 1024 * 15 * 4 / 5);
        QVERIFY(f.boxes.messages.isEmpty());
        QVERIFY(f.parts().minuteTimer().isActive());
        QCOMPARE(f.parts().minuteTimer().interval(), 1000);
        // A doubled ampersand shows as one in a Qt menu, and the single one marks the shortcut
        // letter, so the user reads "Close & Save".
        QCOMPARE(f.parts().windowMenu().actions().at(6)->text(), QStringLiteral("&Close && Save"));
        // Startup alone creates no files, so a first run that is never saved leaves the folder as
        // it was.
        QVERIFY(!f.exists(".ini"));
        QVERIFY(!f.exists(".dat"));
    }

    void startLoadsNoPrintSystem()
    {
        // The print system's library, and the twenty it brings, load at the
        // first print: a start without printing maps none of them.
        Fixture f;
        QVERIFY(f.load());
        // The kernel lists here the files mapped into this whole process. The check therefore also
        // fails if the test program itself links the print library.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("/libcups.so"));
    }

    void versionBranches_data()
    {
        // The column types must match what the rows stream in and what QFETCH asks for, hence the
        // "u" suffix on the version numbers.
        QTest::addColumn<uint>("version");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("background");
        QTest::newRow("newer") << 0x5F03u << "     Scriblet" << 8454143;
        QTest::newRow("3.1") << 0x0A03u << "Scriblet        " << 16776960;
    }
    void versionBranches()
    {
        QFETCH(uint, version);
        QFETCH(QString, title);
        QFETCH(int, background);
        Fixture f;
        f.system.version = version;
        // A font size of 0 is refused with one message, which gives the test a message box whose
        // title it can compare.
        f.writeSettings({QStringLiteral("FontSize=0")}); // to see the title on a message
        QVERIFY(f.load());
        QCOMPARE(f.parts().messages().title(), title);
        QCOMPARE(f.parts().views().active().backColor(), background);
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.messages[0].title, title);
    }

    // The gap is 5 up to at least 750 pixels and 8 at 800, so the switch lies somewhere above 750.
    // The height stays at 480 to show that the width decides.
    void statusGapFollowsScreenWidth_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("gap");
        QTest::newRow("640") << 640 << 5;
        QTest::newRow("750") << 750 << 5;
        QTest::newRow("800") << 800 << 8;
    }
    void statusGapFollowsScreenWidth()
    {
        QFETCH(int, pixels);
        QFETCH(int, gap);
        Fixture f;
        f.screens.screenPixels = QSize(pixels, 480);
        QVERIFY(f.load());
        QCOMPARE(f.parts().statusPanel().gap(), gap);
    }

    // Having a data file does not end the first run; the settings file decides that. The notes go
    // into the active view only, and the other view keeps the welcome text.
    void dataFileOnly()
    {
        Fixture f;
        f.writeFile(".dat", "my notes\r\nline two");
        QVERIFY(f.load());
        QCOMPARE(f.view().text(), QStringLiteral("my notes\r\nline two"));
        QCOMPARE(f.parts().views()[1]->text(), welcomeText());
        // Notes loaded without a settings file count as changed at once, although nothing was
        // typed. With no files at all the window starts unchanged.
        QVERIFY(f.parts().changes().isChanged());
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised); // still a first run
    }

    void settingsApplied()
    {
        Fixture f;
        // Numbers may have a leading blank, and both -1 and 1 switch a flag on. No value here
        // equals the default that firstRunWithoutFiles finds, so a setting that was ignored would
        // show up.
        f.writeSettings({"WordWrap=-1", "Height= 6000", "Width= 9000", "FontName=DejaVu Serif",
            "FontSize= 12", "FontBold= 0", "FontItalic=1", "Forecolor= 255", "Backcolor= 65280",
            "LeftJustify=-1", "PrntLines= 57"});
        f.writeFile(".dat", "x");
        QVERIFY(f.load());
        MainWindow &w = *f.window;
        // Word wrap picks the view: index 0 without it, index 1 with it. The data file's text must
        // then land in view 1, while view 0 keeps the welcome text.
        QCOMPARE(f.parts().views().activeIndex(), 1);
        QVERIFY(f.parts().menu().wordWrapAction->isChecked());
        // The tag has a trailing blank that makes it as long as "Off"; a comparison without the
        // blank fails.
        QCOMPARE(f.parts().wordWrap().tag(), QStringLiteral("On "));
        // isHidden() tells whether the view itself was hidden, whereas isVisible() would also
        // depend on its parent windows being shown.
        QVERIFY(!f.parts().views()[1]->isHidden());
        QVERIFY(f.parts().views()[0]->isHidden());
        QCOMPARE(f.parts().views()[1]->text(), QStringLiteral("x"));
        QCOMPARE(f.parts().views()[0]->text(), welcomeText());
        QCOMPARE(f.parts().geometry().outerTwips().height(), 6000);
        QCOMPARE(f.parts().geometry().outerTwips().width(), 9000);
        QCOMPARE(f.parts().views().active().fontName(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(f.parts().views().active().fontSize(), 12.0f);
        QVERIFY(!f.parts().views().active().fontBold());
        QVERIFY(f.parts().views().active().fontItalic());
        QCOMPARE(f.parts().views().active().foreColor(), 255);
        QCOMPARE(f.parts().views().active().backColor(), 65280);
        QCOMPARE(w.backColor(), 65280);
        QVERIFY(f.parts().menu().leftJustifyAction->isChecked());
        QCOMPARE(f.parts().linesPerPage().count(), 57);
        // The settings file makes this a later run, so the window is not minimised and no help
        // appears.
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Normal);
        QVERIFY(f.help.shown.isEmpty());
        QVERIFY(f.boxes.messages.isEmpty());
    }

    void badValuesAreReportedAndStartupGoesOn_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("font size 0") << QStringList{"FontSize=0"} << QStringList{"Invalid property value."};
        // Text without a leading number reads as 0. That is refused as a font size but accepted as
        // a colour, which is why "red" further down gives no message.
        QTest::newRow("text for size")
            << QStringList{"FontSize=big"} << QStringList{"Invalid property value."};
        QTest::newRow("huge size") << QStringList{"FontSize=1e30"} << QStringList{}; // 1: leading number
        QTest::newRow("huge size digits")
            << QStringList{"FontSize=99999999"} << QStringList{"Invalid property value."};
        QTest::newRow("huge height") << QStringList{"Height=99999999"}
                                     << QStringList{"Invalid property value."};
        QTest::newRow("negative width") << QStringList{"Width=-5"} << QStringList{"Invalid property value."};
        // Too small to show the menu bar and a line: the notes would look gone.
        for (const char *height : {"0", "1", "15", "1e300", "nan", "1499"})
            QTest::addRow("height %s", height)
                << QStringList{QStringLiteral("Height=%1").arg(QLatin1String(height))}
                << QStringList{"Invalid property value."};
        QTest::newRow("width 2249") << QStringList{"Width=2249"} << QStringList{"Invalid property value."};
        // The limits are inclusive: 1500 by 2250 is accepted, while a height of 1499 or a width of
        // 2249 is refused.
        QTest::newRow("smallest size") << QStringList{"Height=1500", "Width=2250"} << QStringList{};
        // This number does not fit in 32 bits and gives "Overflow."; 16777216 does fit but lies
        // one above the largest 24-bit colour, so it gives the other message.
        QTest::newRow("huge color") << QStringList{"Forecolor=99999999999999"} << QStringList{"Overflow."};
        QTest::newRow("color out of range")
            << QStringList{"Backcolor=16777216"} << QStringList{"Invalid property value."};
        QTest::newRow("text for color") << QStringList{"Forecolor=red"} << QStringList{}; // 0: black
        // One message comes for each refused line, so the first failure must not stop the reading
        // of the rest.
        QTest::newRow("several") << QStringList{"FontSize=0", "Backcolor=-7"}
                                 << QStringList{"Invalid property value.", "Invalid property value."};
    }
    void badValuesAreReportedAndStartupGoesOn()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, messages);
        Fixture f;
        f.writeSettings(lines);
        QVERIFY(f.load());
        QCOMPARE(f.boxes.messageTexts(), messages);
        for (const auto &m : f.boxes.messages)
            QCOMPARE(m.type, int(MessageBox::Exclamation));
        QVERIFY(f.parts().minuteTimer().isActive()); // startup ran to its end
        // A refused size must leave a usable one in place, not the 0 from the file.
        QVERIFY(f.parts().views().active().fontSize() > 0);
    }

    // A font property the view refuses is reported on its own: the ones after
    // it are taken all the same.
    void eachFontPropertyIsTakenOnItsOwn()
    {
        Fixture f;
        f.writeSettings({"FontName= ", "FontSize=0", "FontBold=-1", "FontItalic=-1"});
        QVERIFY(f.load());
        // One message is for the blank font name and one for the size 0. The parentheses around
        // the list keep its comma from splitting the macro's arguments.
        QCOMPARE(f.boxes.messageTexts(),
            (QStringList{
                QStringLiteral("Invalid property value."), QStringLiteral("Invalid property value.")}));
        QVERIFY(f.view().fontBold());
        QVERIFY(f.view().fontItalic());
    }

    void sizeLimit_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loads");
        QTest::newRow("32000") << QByteArray(32000, 'a') << true;
        QTest::newRow("32001") << QByteArray(32001, 'a') << false;
        // Each character takes two bytes in UTF-8, so 16000 of them make exactly 32000 bytes.
        // Converting the view's text back must give the same bytes.
        QTest::newRow("32000 multi-byte") << QByteArray("\xc3\xa9").repeated(16000) << true;
        // An existing empty file shows as empty text; the welcome text does not take its place.
        QTest::newRow("empty") << QByteArray() << true;
    }
    void sizeLimit()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, loads);
        Fixture f;
        f.writeFile(".dat", content);
        QCOMPARE(f.load(), loads);
        if (loads) {
            QCOMPARE(f.view().text().toUtf8(), content);
            QVERIFY(f.boxes.messages.isEmpty());
            return;
        }
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{
                "The Scriblet data file exceeds 32K in length.\r\nReduce file size before restarting."});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        // An oversized file ends startup before the window shows. No settings are written and the
        // data file stays as it is, so the user can shorten it and start again.
        QVERIFY(!f.window->isVisible());
        QVERIFY(!f.exists(".ini"));
        QCOMPARE(f.readFile(".dat"), content);
    }

    // A file that holds more than its size said when it was looked at (one
    // that grows while it is read): the whole of it loads, and the size
    // limit counts the bytes read. A file in /proc stands for it: its size
    // reads 0, and it holds a few bytes or many.
    void fileLongerThanItsSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loads");
        QTest::newRow("a few bytes") << QStringLiteral("/proc/sys/kernel/ostype") << true;
        QTest::newRow("more than 32000 bytes") << QStringLiteral("/proc/self/smaps") << false;
    }
    void fileLongerThanItsSize()
    {
        QFETCH(QString, file);
        QFETCH(bool, loads);
        // The test rests on this: if the system reported a real size, the rows would no longer
        // stand for a file that outgrew it.
        QCOMPARE(QFileInfo(file).size(), 0);
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // Checks that the chosen file really falls on the expected side of the limit on this
        // machine, since the length of smaps depends on the process.
        QCOMPARE(bytes.size() <= 32000, loads);
        Fixture f;
        // QFile::link() makes a symbolic link, so loading has to follow it to reach the file in
        // /proc.
        QVERIFY(QFile::link(file, f.path(".dat")));
        QCOMPARE(f.load(), loads);
        if (loads) {
            QCOMPARE(f.view().text().toUtf8(), bytes);
            QVERIFY(f.boxes.messages.isEmpty());
            return;
        }
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{
                "The Scriblet data file exceeds 32K in length.\r\nReduce file size before restarting."});
        QVERIFY(!f.window->isVisible());
    }

    // A save in place (the data file has another hard link) killed after
    // the new bytes, or a beginning of them, went over the old ones: the
    // next start finishes it from the whole new text the save kept beside.
    void interruptedRewriteIsFinished_data()
    {
        QTest::addColumn<int>("written"); // how many new bytes reached the file; -1: all
        QTest::newRow("none") << 0;
        QTest::newRow("a beginning") << 700;
        QTest::newRow("all, the file not yet cut") << -1;
    }
    void interruptedRewriteIsFinished()
    {
        QFETCH(int, written);
        // The old text is 200 * 11 = 2200 bytes and the new one 150 * 11 + 7 = 1657. As the new
        // one is shorter, a file that is not cut keeps 543 old bytes at its end.
        const QByteArray old = QByteArray("old notes\r\n").repeated(200);
        const QByteArray fresh = QByteArray("new notes\r\n").repeated(150) + "the end";
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", old);
        const QString link = f.dir.filePath(QStringLiteral("linked.dat"));
        // This must be a hard link, which QFile::link() does not make; it is what causes the save
        // to write in place.
        QVERIFY(
            ::link(QFile::encodeName(f.path(".dat")).constData(), QFile::encodeName(link).constData()) == 0);
        QVERIFY(writeKilledBeforeCut(f.path(".dat"), fresh));
        if (written >= 0) {
            // Killed earlier: only a beginning of the new bytes over the old.
            QFile file(f.path(".dat"));
            // ReadWrite keeps the existing bytes, while WriteOnly would empty the file and lose
            // the old tail.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Puts old bytes back after the first "written" ones. For 700 that is 700 new and 957
            // old bytes, 1657 together, followed by the 543 old ones still there.
            QCOMPARE(
                file.write(fresh.left(written) + old.mid(written, fresh.size() - written)), fresh.size());
        }
        // Makes sure there is something to repair; otherwise the checks below would pass without
        // any recovery.
        QVERIFY(f.readFile(".dat") != fresh);

        f.start();
        QCOMPARE(f.view().text().toUtf8(), fresh);
        QCOMPARE(f.readFile(".dat"), fresh);
        // The other name must show the finished text too. Had the recovery renamed a new file into
        // place, this link would still hold the torn one.
        QFile other(link);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), fresh);
        QVERIFY(f.boxes.messages.isEmpty());
    }

    void secondCopyEndsAtOnce()
    {
        Fixture f;
        f.writeFile(".dat", "keep");
        f.singleCopy.anotherInstance = true;
        QVERIFY(!f.load());
        QCOMPARE(f.boxes.beeps, 1);
        QCOMPARE(f.boxes.messageTexts(), QStringList{"Scriblet is already running."});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        QVERIFY(f.window->isTopmost());
        // Not even the welcome text is set, so startup stopped before filling the views.
        QVERIFY(f.view().text().isEmpty()); // nothing was read
        QVERIFY(!f.exists(".ini"));
        QVERIFY(f.help.shown.isEmpty());
        // The running copy is asked to come back once the user has read the
        // message; this copy hears no later start of its own.
        QCOMPARE(f.singleCopy.bringBackAfterMessages, QList<qsizetype>{1});
        QVERIFY(!f.singleCopy.askedToComeBack);
    }

    // A later start brings the window back, minimised or not, with the text
    // and the files as they were.
    void laterStartBringsWindowBack()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("LeftJustify= 0")});
        f.writeFile(".dat", "keep");
        // Kept to prove later that coming back does not rewrite the settings.
        const QByteArray settings = f.readFile(".ini");
        MainWindow &window = f.start();
        QVERIFY(f.singleCopy.bringBackAfterMessages.isEmpty());
        QVERIFY(f.singleCopy.askedToComeBack);
        // "^{END}" is Ctrl+End, which moves the caret behind "keep" so that the typed text is
        // appended.
        f.type(QStringLiteral("^{END} typed"));
        window.showMinimized();
        QVERIFY(window.isMinimized());
        // Calls the handler that startup registered, just as a later copy's request would.
        f.singleCopy.askedToComeBack();
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        QVERIFY(window.isTopmost());
        // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&f.parts().views().active()));
        QCOMPARE(f.view().text(), QStringLiteral("keep typed"));
        // The typed text is in the window only: coming back must not save.
        QCOMPARE(f.readFile(".dat"), QByteArray("keep"));
        QCOMPARE(f.readFile(".ini"), settings);
        QVERIFY(!f.exists(".bak"));
    }

    // With the folder "/", joining folder and name must give "/scriblet.dat" and not a doubled
    // slash.
    void pathsAtTheRoot()
    {
        // Declared before the window so that it is destroyed after it, as the parts are built on
        // this platform.
        ScriptedPlatform scripted;
        auto built = std::make_unique<MainWindowParts>(scripted.platform(),
            ProgramLocation{QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("scriblet"), QString()});
        // Taken before the move below. The object stays where it is and only its owner changes, so
        // the reference remains valid while the window lives.
        MainWindowParts &parts = *built;
        MainWindow w(std::move(built));
        // Only the paths matter here; nothing exists at the root under these names.
        if (QFile::exists(QStringLiteral("/scriblet.dat")) || QFile::exists(QStringLiteral("/scriblet.ini")))
            QSKIP("files at the root");
        QVERIFY(w.startUp());
        QCOMPARE(parts.notes().file().dataPath(), QStringLiteral("/scriblet.dat"));
        QCOMPARE(parts.notes().file().backupPath(), QStringLiteral("/scriblet.bak"));
        QCOMPARE(parts.settings().path(), QStringLiteral("/scriblet.ini"));
        QCOMPARE(parts.helpFilePath(), QStringLiteral("/scriblet.hlp"));
    }

    // A folder, FIFO or device in the data file's place is said at start, is
    // never read from (no hang on a FIFO, no endless device) and never
    // replaced by a regular file.
    void dataPathThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("folder") << "folder"
                                << "it is a folder";
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("link to a FIFO") << "link"
                                        << "it is not a regular file";
        QTest::newRow("device") << "device"
                                << "it is not a regular file";
    }
    void dataPathThatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        Fixture f;
        f.writeSettings({});
        const QByteArray name = QFile::encodeName(f.path(".dat"));
        const QByteArray fifo = QFile::encodeName(f.dir.filePath(QStringLiteral("fifo")));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(f.path(".dat")));
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        } else if (kind == QLatin1String("link")) {
            // The link points at the FIFO, so a check of the link alone would not be enough; its
            // target's kind counts.
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
            QVERIFY(::symlink(fifo.constData(), name.constData()) == 0);
        } else {
            // Only this row is skipped without root; the other kinds can be made by any user.
            if (::geteuid() != 0)
                QSKIP("making a device takes root");
            QVERIFY(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0); // a zero device
        }
        f.start();
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("Cannot read %1: %2.").arg(f.path(".dat"), why)});
        QCOMPARE(f.view().text(), welcomeText());
        QVERIFY(!f.parts().changes().isChanged());
        // Typing gives the exit something to save, since the window was unchanged until now.
        f.type(QStringLiteral("typed"));
        QVERIFY(!f.window->close()); // the exit says so and keeps the window
        // With nobody to answer, the program must end even though the text could not be saved.
        f.window->closeUnattended();
        QVERIFY(f.ended);
        struct stat st;
        // lstat() looks at the link itself, so a link replaced by a regular file would be noticed.
        QVERIFY(::lstat(name.constData(), &st) == 0);
        QVERIFY(!S_ISREG(st.st_mode));
    }

    // A settings file that cannot be used is reported once at start; the
    // defaults apply, and the exit leaves it as it is.
    void settingsPathThatIsNotAFile()
    {
        Fixture f;
        QVERIFY(::mkfifo(QFile::encodeName(f.path(".ini")).constData(), 0600) == 0);
        f.start();
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("Cannot read %1: it is not a regular file.").arg(f.path(".ini"))});
        // A settings path that exists counts as a later run even when it cannot be read.
        QVERIFY(f.help.shown.isEmpty()); // not a first run
        QCOMPARE(f.parts().geometry().outerTwips().height(), 768 * 15 * 3 / 4);
        // Unlike an unusable data file, unusable settings do not keep the window open.
        QVERIFY(f.window->close());
        QVERIFY(f.ended);
        QVERIFY(QFileInfo(f.path(".ini")).exists() && !QFileInfo(f.path(".ini")).isFile());
    }

    // The program's folder cannot be written but holds notes: they are taken
    // into the folder the program writes, and the user is told.
    void notesInAReadOnlyProgramFolderAreTakenOver()
    {
        QTemporaryDir program, data;
        // QVERIFY returns only from this lambda: a failed write marks the test failed, but the
        // lines after the call still run.
        const auto writeIn = [](const QTemporaryDir &dir, const char *name, const QByteArray &bytes) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        };
        writeIn(program, "scriblet.dat", "notes beside the program");
        writeIn(program, "scriblet.ini", "[Scriblet]\nWordWrap=-1\n");
        // Both runs share the two folders. The first takes the notes over, and the second must
        // find what the first saved.
        for (int run = 0; run < 2; ++run) {
            ScriptedPlatform scripted;
            // The first path is the folder the program writes to, the second its own folder. The
            // folder is not really made read-only; the last argument, empty in pathsAtTheRoot,
            // stands for that case.
            auto built = std::make_unique<MainWindowParts>(scripted.platform(),
                ProgramLocation{data.path(), program.path(), QStringLiteral("scriblet"), program.path()});
            MainWindowParts &parts = *built;
            MainWindow w(std::move(built));
            QVERIFY(w.startUp());
            QCOMPARE(parts.views().active().text(),
                run == 0 ? QStringLiteral("notes beside the program") : QStringLiteral("edited"));
            // Word wrap is set only in the program folder's settings, so view 1 being active shows
            // that they were taken over too, and that they survive into the second run.
            QCOMPARE(parts.views().activeIndex(), 1);
            if (run == 0) {
                QCOMPARE(scripted.boxes.messageTexts(),
                    QStringList{QStringLiteral("The folder %1 cannot be written, so the notes found there "
                                               "are kept in %2 from now on.")
                                    .arg(program.path(), data.path())});
                QCOMPARE(scripted.boxes.messages[0].type, int(MessageBox::Information));
            } else {
                QVERIFY(scripted.boxes.messages.isEmpty()); // said once
            }
            // The second run sets the same text again, so the checks after the close hold for both
            // runs.
            parts.views().active().setText(QStringLiteral("edited"));
            QVERIFY(w.close());
            QCOMPARE(parts.views().active().text(), QStringLiteral("edited"));
            QFile saved(data.filePath(QStringLiteral("scriblet.dat")));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), QByteArray("edited"));
            // The original notes stay in the program folder. The second run therefore has both
            // texts to choose from and must prefer the edited one.
            QFile left(program.filePath(QStringLiteral("scriblet.dat")));
            QVERIFY(left.open(QIODevice::ReadOnly));
            QCOMPARE(left.readAll(), QByteArray("notes beside the program"));
        }
    }
};

// Supplies main() with an application object. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
