/*
 * Drives the main window as a user and the minute timer would, and checks the status line, the
 * backups, the two text views, the window menu and the stay-on-top state. Each test sets up a
 * Fixture (settings, and where needed the screen, clock or stored text), calls start(), then acts
 * on the pieces reached through parts(). Settings and stored text must be written before start().
 * The timer is never waited for: tests call tick() themselves, so a minute passes at once. Message
 * boxes are collected in f.boxes, which lets a test demand that none appeared.
 */
#include "appearance/wordwrap.h"
#include "editing/changewatcher.h"
#include "editing/cursormode.h"
#include "files/atomicfile.h"
#include "fixture.h"
#include "shell/minutetimer.h"
#include "shell/notes.h"
#include "shell/statuspanel.h"
#include "shell/windowgeometry.h"
#include "shell/windowmenu.h"
#include "widgets/textview.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void statusLine_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("line");
        // Fields are 5 blanks apart here, but 6 stand before 73% because that field begins with a
        // blank of its own.
        QTest::newRow("640 normal")
            << 640 << false << false << false
            << "MS Sans Serif  9.75     December 22, 2026     3:04 PM      73% Free     Insert     Wrap Off";
        QTest::newRow("800 normal") << 800 << false << false << false
                                    << "MS Sans Serif  9.75        December 22, 2026        3:04 PM         "
                                       "73% Free        Insert        Wrap Off";
        // Maximising spreads the fields 12 blanks apart on the same 640 pixel screen that gives 5
        // in a normal window.
        QTest::newRow("640 maximised") << 640 << true << false << false
                                       << "MS Sans Serif  9.75            December 22, 2026            3:04 "
                                          "PM             73% Free            Insert            Wrap Off";
        // "Over " and "Wrap On " each end in a blank of their own, so 6 blanks follow Over and the
        // line ends in one.
        QTest::newRow("640 over, wrap on")
            << 640 << false << true << true
            << "MS Sans Serif  9.75     December 22, 2026     3:04 PM      73% Free     Over      Wrap On ";
    }
    void statusLine()
    {
        QFETCH(int, screenWidth);
        QFETCH(bool, maximised);
        QFETCH(bool, overwrite);
        QFETCH(bool, wrap);
        QFETCH(QString, line);
        Fixture f;
        f.screens.screenPixels = QSize(screenWidth, 480);
        f.writeSettings({});
        f.start();
        if (overwrite)
            f.parts().cursorMode().toggle(); // refreshes the line at once
        if (wrap)
            f.parts().wordWrap().toggleWordWrap();
        if (maximised)
            f.parts().geometry().setState(WindowGeometry::Maximised);
        QCoreApplication::processEvents();
        QCOMPARE(f.parts().statusPanel().text(), line);
        // The screen's width, not the window's, picks the gap: 640 gives 5 and 800 gives 8. The
        // maximised row must read 5 again although its line was built with wider gaps.
        QCOMPARE(f.parts().statusPanel().gap(), screenWidth > 750 ? 8 : 5); // restored after each build
    }

    // The longest fields there are, in every window as wide as the design
    // width or wider: each field's text whole within the panel's visible
    // part; the gaps as wide as given where the line fits.
    void statusLineWholeAtEveryWidth_data()
    {
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("default font, 5 blanks") << "MS Sans Serif" << 640;
        QTest::newRow("default font, 8 blanks") << "MS Sans Serif" << 1024;
        QTest::newRow("longest font name") << QString(49, QLatin1Char('W')) << 1024;
    }
    void statusLineWholeAtEveryWidth()
    {
        QFETCH(QString, fontName);
        QFETCH(int, screenWidth);
        Fixture f;
        f.screens.screenPixels = QSize(screenWidth, 768);
        // September, a two-digit day, a two-digit hour and 100% make the date, time and resources
        // fields as long as they get.
        f.clock.time = QDateTime(QDate(2027, 9, 30), QTime(12, 59));
        f.system.freeResources = 100;
        f.writeSettings({"FontName=" + fontName, "FontSize= 10.5"});
        MainWindow &w = f.start();
        f.parts().cursorMode().toggle(); // "Over "
        const StatusPanel &panel = f.parts().statusPanel();
        // The line as it reads when nothing has to give way: all fields joined by the full gap.
        const QString specLine = panel.fields().join(QString(panel.gap(), QLatin1Char(' ')));
        QFont designFont(QStringLiteral("MS Sans Serif"));
        designFont.setPointSizeF(7.8);
        // Records that the comparison with specLine ran at least once; without it the test would
        // pass even if the full line never fitted.
        bool specLineShown = false;
        // 6636 twips at 15 to the pixel is 442 in whole pixels, the design width. Steps of 7 then
        // try 442, 449 and so on up to 1394.
        for (int width = 6636 / 15; width <= 1400; width += 7) {
            w.resize(width, 300);
            QCoreApplication::processEvents();
            const QString text = panel.text();
            const QString where = QString("%1 px: '%2'").arg(width).arg(text);
            // Every field, in order.
            int at = 0;
            for (const QString &field : panel.fields()) {
                // The search starts where the previous field ended, so a field that is out of
                // order or overlaps its neighbour counts as lost.
                at = text.indexOf(field, at);
                QVERIFY2(at >= 0, qPrintable(where + " lost " + field));
                at += field.size();
            }
            // Within what the window shows of the panel.
            auto room = [&](const QFont &font) {
                const QFontMetrics metrics(font);
                // Measured from the client area because the panel is wider than it and its right
                // edge is out of sight. The frame counts on both sides, and half an x is left as
                // margin, so the room depends on the font passed in.
                return f.parts().clientArea().width() - panel.x() - 2 * panel.frameWidth()
                    - metrics.horizontalAdvance(QLatin1Char('x')) / 2;
            };
            // Uses the font the panel has at this width, which need not be the design font.
            QVERIFY2(QFontMetrics(panel.font()).horizontalAdvance(text) <= room(panel.font()),
                qPrintable(where + " is cut"));
            // The given gaps in the panel's own font wherever those fit.
            if (QFontMetrics(designFont).horizontalAdvance(specLine) <= room(designFont)) {
                // The design font decides whether the full line fits; where it does, neither the
                // gaps nor the font size may have been reduced.
                QCOMPARE(text, specLine);
                QCOMPARE(panel.font().pointSizeF(), 7.8);
                specLineShown = true;
            }
        }
        // The row with the 49-letter font name is excused, since its full line need not fit at any
        // width tried.
        QVERIFY(specLineShown || fontName.size() == 49);
    }

    void clockAndResourcesRefreshEachTick()
    {
        Fixture f;
        f.screens.screenPixels = QSize(640, 480);
        f.writeSettings({});
        f.start();
        // Changed after start(), so the new values can reach the line only through the tick below.
        // Seven minutes past midnight must read 12:07 AM, not 0:07.
        f.clock.time = QDateTime(QDate(2027, 1, 5), QTime(0, 7));
        f.system.freeResources = 5;
        f.parts().minuteTimer().tick();
        QVERIFY(f.parts().statusPanel().text().contains(
            QStringLiteral("January 5, 2027     12:07 AM      5% Free")));
    }

    void autosaveCadence_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QList<int>>("backupTicks");
        QTest::newRow("nothing changed") << false << false << QList<int>{};
        QTest::newRow("edited") << false << true << QList<int>{12, 24, 36};
        // Text loaded from the data file counts as changed even without an edit, so it is backed
        // up at the same ticks as typed text.
        QTest::newRow("loaded, no edits") << true << false << QList<int>{12, 24, 36};
    }
    void autosaveCadence()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, edited);
        QFETCH(QList<int>, backupTicks);
        Fixture f;
        f.writeSettings({});
        if (loaded)
            f.writeFile(".dat", "stored");
        f.start();
        if (edited)
            f.type(QStringLiteral("e"));
        QList<int> written;
        for (int tick = 1; tick <= 36; ++tick) {
            // Removing the last backup first means that a .bak found after the tick was written by
            // that very tick.
            QFile::remove(f.path(".bak"));
            f.parts().minuteTimer().tick();
            // Without waiting here, the check for the file could run before the writer's thread
            // has made it, and the tick would be missed.
            f.parts().notes().writes().finish(); // the backup is written on the writer's thread
            if (f.exists(".bak")) {
                written << tick;
                QCOMPARE(f.readFile(".bak"), f.parts().views().active().text().toUtf8());
            }
            QCOMPARE(f.parts().minuteTimer().interval(), 60000);
        }
        QCOMPARE(written, backupTicks);
        // The backup never stands in for the data file.
        QCOMPARE(f.parts().changes().isChanged(), loaded || edited);
        QVERIFY(f.boxes.messages.isEmpty());
    }

    void failedBackupIsSilent()
    {
        Fixture f;
        f.writeSettings({});
        MainWindow &w = f.start();
        f.type(QStringLiteral("e"));
        // A folder now occupies the path where AtomicFile puts its side file for the .bak, so the
        // backup cannot be written. The data file has a side path of its own and is not blocked.
        QVERIFY(QDir().mkdir(AtomicFile::sideFilePath(f.path(".bak"))));
        // Twelve ticks reach the first backup that autosaveCadence expects for edited text.
        for (int tick = 1; tick <= 12; ++tick)
            f.parts().minuteTimer().tick();
        QVERIFY(f.boxes.messages.isEmpty());
        QVERIFY(f.parts().changes().isChanged());
        // The failed backup must not keep the window from closing, and closing still has to save
        // the typed text to the data file.
        QVERIFY(w.close());
        QCOMPARE(f.readFile(".dat").left(1), QByteArray("e"));
    }

    void firstTickFocusesTheText()
    {
        Fixture f;
        f.writeSettings({});
        MainWindow &w = f.start();
        // Focus is moved off the text first; otherwise the check after the tick would pass without
        // the tick doing anything.
        f.parts().statusPanel().setFocus(); // somewhere else
        w.setFocus();
        f.parts().minuteTimer().tick();
        QVERIFY(f.parts().views().active().hasFocus());
        QCOMPARE(f.parts().minuteTimer().interval(), 60000);
        QCOMPARE(f.parts().minuteTimer().minutesSinceBackup(), 1);
    }

    void wordWrapCarriesTextFontAndColors()
    {
        Fixture f;
        // Numbers are stored with a leading blank and true as -1; the checks below show both being
        // read back correctly.
        f.writeSettings({"FontName=DejaVu Serif", "FontSize= 12", "FontItalic=-1", "Forecolor= 255",
            "Backcolor= 12632256"});
        f.writeFile(".dat", "line one\r\nline two");
        MainWindow &w = f.start();
        // A caret away from the start makes the later check for 0 mean something.
        f.parts().views().active().setSelStart(3);
        f.parts().wordWrap().toggleWordWrap();
        // View 0 is the plain one and view 1 the wrapped one; only the active one is visible.
        TextView *wrapped = f.parts().views()[1];
        QCOMPARE(f.parts().views().activeIndex(), 1);
        QVERIFY(f.parts().menu().wordWrapAction->isChecked());
        QCOMPARE(f.parts().wordWrap().tag(), QStringLiteral("On "));
        QVERIFY(wrapped->isVisible());
        QVERIFY(!f.parts().views()[0]->isVisible());
        QVERIFY(wrapped->hasFocus());
        QCOMPARE(wrapped->text(), QStringLiteral("line one\r\nline two"));
        QCOMPARE(wrapped->selStart(), 0); // the caret is not carried over
        QCOMPARE(wrapped->fontName(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(wrapped->fontSize(), 12.0f);
        QVERIFY(wrapped->fontItalic());
        QCOMPARE(wrapped->foreColor(), 255);
        QCOMPARE(wrapped->backColor(), 12632256);
        QCOMPARE(w.backColor(), 12632256);
        QVERIFY(f.parts().statusPanel().text().endsWith(QStringLiteral("Wrap On ")));
        // The left margin takes 17 pixels from the width and the status panel 23 from the height.
        QCOMPARE(wrapped->geometry(),
            QRect(17, 0, f.parts().clientArea().width() - 17, f.parts().clientArea().height() - 23));

        // Back, with an edit in between: nothing of the edit is lost.
        f.type(QStringLiteral("X"));
        // Switching back has to copy the text again: view 0 still held the text from before the X,
        // which went in at the front because the wrapped view's caret was at 0.
        f.parts().wordWrap().toggleWordWrap();
        QCOMPARE(f.parts().views().activeIndex(), 0);
        QCOMPARE(f.parts().wordWrap().tag(), QStringLiteral("Off"));
        QCOMPARE(f.parts().views()[0]->text(), QStringLiteral("Xline one\r\nline two"));
        QVERIFY(f.parts().views()[0]->isVisible());
        QVERIFY(w.close());
        // Closing stores the state at that moment, so the wrap turned on and off again is saved as
        // 0, with the leading blank of a stored number.
        QCOMPARE(f.storedSetting("WordWrap"), QStringLiteral(" 0"));
    }

    void wrappedViewWarnsAboveTheLimit()
    {
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", QByteArray(32000, 'a'));
        f.start();
        f.type(QStringLiteral("b"));
        // Loading exactly 32000 characters gives no warning; the typed b makes 32001 and gives the
        // one message expected here.
        QCOMPARE(f.boxes.messageTexts(), QStringList{"Text exceeds limit of 32K."});
        // The switch puts the same 32001 characters into the wrapped view, which warns in turn and
        // brings the count to two.
        f.parts().wordWrap().toggleWordWrap();
        QCOMPARE(f.boxes.messageTexts().size(), 2);
    }

    void leftJustifyMovesTheText()
    {
        Fixture f;
        f.writeSettings({});
        MainWindow &w = f.start();
        w.resize(600, 400);
        QCoreApplication::processEvents();
        // Read only after the events are processed, so that it reflects the new window size.
        const int inner = f.parts().clientArea().width();
        QCOMPARE(f.parts().views().active().x(), 17); // 260 twips
        QCOMPARE(f.parts().views().active().width(), inner - 17);
        f.parts().wordWrap().toggleLeftJustify();
        QVERIFY(f.parts().menu().leftJustifyAction->isChecked());
        QCOMPARE(f.parts().views().active().x(), 0);
        QCOMPARE(f.parts().views().active().width(), inner);
        QVERIFY(f.parts().views().active().hasFocus());
        f.parts().wordWrap().toggleLeftJustify();
        QCOMPARE(f.parts().views().active().x(), 17);
        // The strip shows the window's background, which is the text's.
        QCOMPARE(w.backColor(), f.parts().views().active().backColor());
    }

    void panelAndHiddenButtonAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("normal") << QSize(500, 300);
        QTest::newRow("shorter than the panel") << QSize(300, 10);
        QTest::newRow("narrow") << QSize(5, 200);
    }
    void panelAndHiddenButtonAtEverySize()
    {
        QFETCH(QSize, size);
        Fixture f;
        f.writeSettings({});
        MainWindow &w = f.start();
        // Lifts the window's minimum size, which could otherwise keep it from becoming as small as
        // 300 by 10 or 5 by 200.
        w.setMinimumSize(0, 0);
        w.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(f.parts().statusPanel().width(), f.parts().clientArea().width() + 1);
        QCOMPARE(f.parts().statusPanel().height(), 23);
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row below
        // the text. The panel keeps its 23 pixels and its place there even in a window 10 pixels
        // high.
        QCOMPARE(f.parts().statusPanel().y(), f.parts().views().active().geometry().bottom() + 1);
        QVERIFY(f.boxes.messages.isEmpty());
        // Growing again from a tiny size must bring back the normal split, with the text taking
        // all but the panel's 23 pixels.
        w.resize(700, 500);
        QCoreApplication::processEvents();
        QCOMPARE(f.parts().views().active().height(), f.parts().clientArea().height() - 23);
    }

    void windowMenuClosesAndSaves()
    {
        Fixture f;
        f.writeSettings({});
        f.start();
        QStringList captions;
        for (QAction *a : f.parts().windowMenu().actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // In Qt a single ampersand marks the shortcut letter and a doubled one shows as an
        // ampersand, so the last entry reads "Close & Save".
        QCOMPARE(captions,
            (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close && Save"}));
        f.type(QStringLiteral("saved "));
        // The separator counts as an action, which puts Close & Save at index 6.
        f.parts().windowMenu().actions().at(6)->trigger();
        QVERIFY(f.ended);
        QVERIFY(f.readFile(".dat").startsWith("saved "));
    }

    void topmostFromTheFirstLayout()
    {
        Fixture f;
        f.writeSettings({});
        MainWindow &w = f.start();
        QVERIFY(w.isTopmost());
        // The native window is checked as well as isTopmost(), so the two cannot drift apart
        // unnoticed.
        QVERIFY(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        w.setTopmost(false);
        QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
        // Qt hides a widget when its window flags are changed through setWindowFlags(), so staying
        // visible is checked separately.
        QVERIFY(w.isVisible());
        // Old and new size are equal: the resize event alone, without a real change of size, must
        // put the window back on top.
        QResizeEvent resize(w.size(), w.size());
        QCoreApplication::sendEvent(&w, &resize);
        QVERIFY(w.isTopmost());
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
