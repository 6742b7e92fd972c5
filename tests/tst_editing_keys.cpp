/*
 * Feeds key strings, key sequences, menu actions and input-method events to the text view and
 * compares the text, caret and selection they leave. A function whose name ends in _data fills a
 * table, and Qt Test runs the function of the same name without that ending once per row. The
 * tests that need the application build their own Fixture, start it, set text and selection with
 * prepare, and then send the input. Keys, date stamp and input-method text are expected to obey
 * one set of rules, so the same insert and overwrite cases return for all three. Overwrite mode is
 * state of the running application, switched by the Insert key, the menu or a direct toggle.
 */
#include "editing/changewatcher.h"
#include "editing/cursormode.h"
#include "editing/datestamp.h"
#include "fixture.h"
#include "shell/statuspanel.h"
#include "widgets/textview.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The key filter of the text views: insert and overwrite, Tab, Enter, the
// Insert key, and the date stamp typed through the same filter.
class EditingKeysTest : public QObject {
    Q_OBJECT

    static void prepare(Fixture &f, const QString &text, int selStart, int selLength)
    {
        // The text goes in first because both selection values count into it. A CR LF break counts
        // as two positions: in "ab\r\ncd" position 4 is the c.
        f.view().setText(text);
        f.view().setSelStart(selStart);
        f.view().setSelLength(selLength);
    }

private slots:
    // Each row gives the starting text and selection, the keys, and the three results. A caret
    // without a selection is a length of 0, and the expected start is then the caret after the
    // last key.
    void typing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("keys"); // "{INSERT}" first switches to overwrite
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedLength");

        const QString over = QStringLiteral("{INSERT}");
        QTest::newRow("insert in the middle") << "abcdef" << 2 << 0 << "XY"
                                              << "abXYcdef" << 4 << 0;
        // In overwrite a character takes the place of the one after the caret: X replaces c and Y
        // replaces d, so the length stays six while the caret moves from 2 to 4.
        QTest::newRow("overwrite in the middle") << "abcdef" << 2 << 0 << over + "XY"
                                                 << "abXYef" << 4 << 0;
        QTest::newRow("overwrite at the end appends") << "abc" << 3 << 0 << over + "XY"
                                                      << "abcXY" << 5 << 0;
        // X takes the place of c. Y and Z then stand at the end with nothing to replace, so they
        // lengthen the text.
        QTest::newRow("overwrite runs into the end") << "abc" << 2 << 0 << over + "XYZ"
                                                     << "abXYZ" << 5 << 0;
        // X replaces b, and the caret then stands before the break. Y and Z must push the break
        // along instead of eating it, or the two lines would join.
        QTest::newRow("overwrite before CR LF inserts") << "ab\r\ncd" << 1 << 0 << over + "XYZ"
                                                        << "aXYZ\r\ncd" << 4 << 0;
        QTest::newRow("overwrite after CR LF") << "ab\r\ncd" << 4 << 0 << over + "X"
                                               << "ab\r\nXd" << 5 << 0;
        QTest::newRow("insert replaces a selection") << "abcdef" << 1 << 3 << "X"
                                                     << "aXef" << 2 << 0;
        // The selection counts as the replaced text: X takes bcd, and the e after it stays
        // although overwrite is on.
        QTest::newRow("overwrite replaces the whole selection") << "abcdef" << 1 << 3 << over + "X"
                                                                << "aXef" << 2 << 0;
        // Four positions from 1 cover b, CR, LF and c. A break inside a selection goes with it,
        // unlike a break that merely follows the caret.
        QTest::newRow("overwrite replaces a selection over a line break")
            << "ab\r\ncd" << 1 << 4 << over + "X"
            << "aXd" << 2 << 0;
        // Backspace removes the c before the caret and closes the gap, so the text gets shorter in
        // overwrite too.
        QTest::newRow("overwrite backspace deletes backwards") << "abcdef" << 3 << 0 << over + "{BACKSPACE}"
                                                               << "abdef" << 2 << 0;
        // Enter replaces no character: the d stays. The caret goes from 3 to 5 because the new
        // break is the two characters CR and LF.
        QTest::newRow("overwrite enter inserts a line break") << "abcdef" << 3 << 0 << over + "{ENTER}"
                                                              << "abc\r\ndef" << 5 << 0;
        QTest::newRow("insert enter") << "abcdef" << 3 << 0 << "{ENTER}"
                                      << "abc\r\ndef" << 5 << 0;
        // Enter is swallowed while text is selected. The selection must survive as well, so the
        // expected length is 2 and not 0.
        QTest::newRow("enter with a selection does nothing") << "abcdef" << 1 << 2 << "{ENTER}"
                                                             << "abcdef" << 1 << 2;
        QTest::newRow("enter with a selection, overwrite") << "abcdef" << 1 << 2 << over + "{ENTER}"
                                                           << "abcdef" << 1 << 2;
        // Tab types five spaces, not a tab character, and does not align to a column: from 1 the
        // caret lands on 6.
        QTest::newRow("tab inserts five spaces") << "abc" << 1 << 0 << "{TAB}"
                                                 << "a     bc" << 6 << 0;
        // The five spaces behave as five typed characters and take b to f, leaving gh.
        QTest::newRow("tab overwrites five characters") << "abcdefgh" << 1 << 0 << over + "{TAB}"
                                                        << "a     gh" << 6 << 0;
        // Three spaces take b, c and d, and the last two are appended.
        QTest::newRow("tab near the end appends the rest") << "abcd" << 1 << 0 << over + "{TAB}"
                                                           << "a     " << 6 << 0;
        // Two spaces take b and c. The other three go in before the CR LF, as typed letters would.
        QTest::newRow("tab before a line end keeps the break") << "abc\r\nxy" << 1 << 0 << over + "{TAB}"
                                                               << "a     \r\nxy" << 6 << 0;
        QTest::newRow("tab replaces a selection, then inserts") << "abcdef" << 1 << 2 << "{TAB}"
                                                                << "a     def" << 6 << 0;
        // The first space replaces the selected bc, and the remaining four overwrite d, e, f and
        // g. That leaves hij, where replacing five more characters would have left ij.
        QTest::newRow("tab replaces a selection, then overwrites") << "abcdefghij" << 1 << 2 << over + "{TAB}"
                                                                   << "a     hij" << 6 << 0;
        // U+1F600 is two UTF-16 units. X has to take both, since half a pair left behind is not a
        // valid character.
        QTest::newRow("overwrite takes a whole surrogate pair")
            << QStringLiteral("a\U0001F600b") << 1 << 0 << over + "X"
            << "aXb" << 2 << 0;
        // The e and the combining accent U+0301 are two units but one letter on screen. If the
        // accent stayed, it would attach itself to the typed a.
        QTest::newRow("overwrite takes a letter with its accent")
            << QStringLiteral("e\u0301x") << 0 << 0 << over + "a"
            << "ax" << 1 << 0;
        QTest::newRow("non-ascii typed over") << "abc" << 0 << 0 << over + QStringLiteral("\u00E9\u20AC")
                                              << QStringLiteral("\u00E9\u20ACc") << 2 << 0;
        // In the key strings ^ stands for Ctrl and + for Shift. The X is inserted before the a, so
        // the mode is still insert after both keys.
        QTest::newRow("shift+insert and ctrl+insert do not toggle")
            << "abc" << 0 << 0 << "^{INSERT}+{INSERT}X"
            << "Xabc" << 1 << 0;
        QTest::newRow("insert twice is insert again") << "abc" << 0 << 0 << over + over + "X"
                                                      << "Xabc" << 1 << 0;
    }
    // Starts a new application for the row, so the mode is insert until the row's own {INSERT}
    // changes it.
    void typing()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        Fixture f;
        f.start();
        // One row presses Shift+Insert, which pastes. With an empty clipboard it adds nothing,
        // whatever was copied before the test.
        QGuiApplication::clipboard()->clear();
        prepare(f, text, selStart, selLength);
        f.type(keys);
        // QTEST compares with the row's column of the given name.
        QTEST(f.view().text(), "expected");
        QTEST(f.view().selStart(), "expectedStart");
        QTEST(f.view().selLength(), "expectedLength");
    }

    // WordWrap=-1 in the settings makes the view with index 1 the active one, and the keys must
    // act there as in the other view. X and Y take b and c, then the five spaces of Tab take d, e
    // and f and append two.
    void bothViewsShareTheFilter()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("WordWrap=-1")});
        f.start();
        QCOMPARE(f.parts().views().activeIndex(), 1);
        prepare(f, QStringLiteral("abcdef"), 1, 0);
        f.type(QStringLiteral("{INSERT}XY{TAB}"));
        QCOMPARE(f.view().text(), QStringLiteral("aXY     "));
    }

    // Follows one mode switch through the three places that show it: the mode object, its word in
    // the status panel, and the beep.
    void insertKeyToggles()
    {
        Fixture f;
        f.start();
        QCOMPARE(f.parts().cursorMode().word(), QStringLiteral("Insert"));
        QVERIFY(f.parts().statusPanel().text().contains(QStringLiteral("Insert")));

        f.type(QStringLiteral("{INSERT}"));
        QVERIFY(!f.parts().cursorMode().isInsert());
        // The word for overwrite ends in a blank, and the status panel has to contain it with that
        // blank.
        QCOMPARE(f.parts().cursorMode().word(), QStringLiteral("Over "));
        QVERIFY(f.parts().statusPanel().text().contains(QStringLiteral("Over ")));
        QCOMPARE(f.boxes.beeps, 1);

        // With a modifier Insert is the view's own copy or paste key.
        f.type(QStringLiteral("^{INSERT}+{INSERT}%{INSERT}"));
        QVERIFY(!f.parts().cursorMode().isInsert());
        // A switch beeps, so the unchanged count shows that none of the three keys toggled. The
        // mode alone would not reveal two switches that cancel each other.
        QCOMPARE(f.boxes.beeps, 1);

        f.type(QStringLiteral("{INSERT}"));
        QVERIFY(f.parts().cursorMode().isInsert());
        QCOMPARE(f.parts().cursorMode().word(), QStringLiteral("Insert"));
        QVERIFY(f.parts().statusPanel().text().contains(QStringLiteral("Insert")));
        QCOMPARE(f.boxes.beeps, 2);
    }

    void cursorModeMenuToggles()
    {
        Fixture f;
        f.start();
        // The focus is taken away first, so that the last check proves the menu command gives it
        // back to the view.
        f.view().clearFocus();
        QVERIFY(!f.view().hasFocus());
        f.parts().menu().cursorModeAction->trigger();
        QVERIFY(!f.parts().cursorMode().isInsert());
        QCOMPARE(f.boxes.beeps, 1);
        QVERIFY(f.parts().statusPanel().text().contains(QStringLiteral("Over ")));
        QVERIFY(f.view().hasFocus());
    }

    // The caret stands at 2 in an eleven-letter text. The stamp has eight characters, so
    // overwriting takes c to j and leaves the k, while inserting leaves all letters in place.
    void date_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        QTest::newRow("insert") << false << QDate(2026, 12, 22) << "ab12/22/26cdefghijk";
        QTest::newRow("overwrite replaces eight") << true << QDate(2026, 12, 22) << "ab12/22/26k";
        // One-digit months and days get a leading zero, and 2007 is cut to 07. The stamp therefore
        // keeps its eight characters, on which the caret check in date relies.
        QTest::newRow("two digits each") << false << QDate(2007, 3, 5) << "ab03/05/07cdefghijk";
    }
    void date()
    {
        QFETCH(bool, overwrite);
        QFETCH(QDate, today);
        Fixture f;
        f.start();
        // The clock is set by the test, so the result does not depend on the day it runs.
        f.clock.time = QDateTime(today, QTime(9, 30));
        prepare(f, QStringLiteral("abcdefghijk"), 2, 0);
        if (overwrite)
            f.parts().cursorMode().toggle();
        // F5 is the item's shortcut.
        QTest::keyClick(&f.view(), Qt::Key_F5);
        QTEST(f.view().text(), "expected");
        // Eight characters typed from 2 put the caret at 10 in both modes.
        QCOMPARE(f.view().selStart(), 10);
        QCOMPARE(f.view().selLength(), 0);
    }

    // The stamp's separator is the desktop's, taken from its short date
    // form; the order stays month, day, year of two digits each.
    void dateSeparatorOfLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US M/d/yy") << "en_US"
                                      << "12/21/95";
        QTest::newRow("de_DE dd.MM.yy") << "de_DE"
                                        << "12.21.95";
        // The locale writes the year with four digits, but the stamp takes nothing except the
        // slash from it: the year is still 95.
        QTest::newRow("fr_FR dd/MM/yyyy") << "fr_FR"
                                          << "12/21/95";
        // The locale puts the year first. The stamp takes its hyphen and keeps the month in front.
        QTest::newRow("sv_SE yyyy-MM-dd: year first") << "sv_SE"
                                                      << "12-21-95";
        QTest::newRow("nl_NL dd-MM-yyyy") << "nl_NL"
                                          << "12-21-95";
        // The separator may be longer than one character: a dot and a blank stand between the
        // parts. The dot that ends the locale's form is not repeated after the year.
        QTest::newRow("hu_HU yyyy. MM. dd.: dot and blank") << "hu_HU"
                                                            << "12. 21. 95";
        // What follows the last field is not a separator, so the stamp ends with the year.
        QTest::newRow("bg_BG quoted text after the fields") << "bg_BG"
                                                            << "12.21.95";
        // Between the fields of this form there are just blanks, which do not count as a
        // separator, and the stamp falls back to the slash.
        QTest::newRow("C d MMM yyyy: no separator") << "C"
                                                    << "12/21/95";
    }
    void dateSeparatorOfLocale()
    {
        QFETCH(QString, locale);
        // Asks DateStamp directly with a locale, so no application is started. Neither 21 nor 95
        // can be a month, so parts in the wrong order would show.
        QTEST(DateStamp::of(QDate(1995, 12, 21), QLocale(locale)), "expected");
    }

    // Keys the toolkit binds to edits beyond the view's own keys (on X11:
    // Ctrl+K, Ctrl+U, Ctrl+D, F14 to F20 ...), and Alt or Ctrl with a letter
    // or digit: none of them changes the text. The rows hold a fixed list
    // and every editing binding the running platform really has.
    void keysOutsideTheTablesEditNothing_data()
    {
        QTest::addColumn<QKeySequence>("key");
        // These rows run on every platform, also where the toolkit binds none of these keys to an
        // edit.
        const char *fixed[] = {"Alt+Q", "Alt+1", "Alt+Shift+Q", "Meta+Q", "Ctrl+K", "Ctrl+U", "Ctrl+D",
            "Ctrl+H", "Ctrl+Backspace", "Ctrl+Del", "Alt+Del", "Ctrl+Shift+Ins", "Ctrl+Shift+Z", "Ctrl+Y",
            "Alt+Shift+Backspace", "F14", "F16", "F18", "F20"};
        for (const char *key : fixed)
            QTest::newRow(key) << QKeySequence(QString::fromLatin1(key));
        const QKeySequence::StandardKey edits[] = {QKeySequence::Delete, QKeySequence::Cut,
            QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
            QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
            QKeySequence::DeleteCompleteLine, QKeySequence::Backspace};
        // The view's own keys, the Edit menu's shortcuts and plain Backspace
        // keep their meaning.
        const QList<QKeySequence> kept = {QKeySequence(Qt::Key_Delete),
            QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Insert),
            QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::ALT | Qt::Key_Backspace),
            QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::SHIFT | Qt::Key_Backspace),
            QKeySequence::fromString(QStringLiteral("Ctrl+Z")),
            QKeySequence::fromString(QStringLiteral("Ctrl+X")),
            QKeySequence::fromString(QStringLiteral("Ctrl+C")),
            QKeySequence::fromString(QStringLiteral("Ctrl+V"))};
        // keyBindings gives the running platform's keys for an edit, possibly several or none, so
        // the number of rows differs between systems. The "bound: " prefix tells such a row from a
        // fixed one for the same key.
        for (const QKeySequence::StandardKey edit : edits)
            for (const QKeySequence &key : QKeySequence::keyBindings(edit))
                if (!kept.contains(key))
                    QTest::newRow(qPrintable(QStringLiteral("bound: ") + key.toString())) << key;
    }
    // The text is set up so that an edit of any kind would show: there is something to undo,
    // something to cut and something to paste.
    void keysOutsideTheTablesEditNothing()
    {
        QFETCH(QKeySequence, key);
        Fixture f;
        f.start();
        // A key that pastes would bring CLIP into the text.
        QGuiApplication::clipboard()->setText(QStringLiteral("CLIP"));
        prepare(f, QStringLiteral("abc def\r\nghi"), 4, 0);
        // An edit to undo, and a selection that any cut or delete would take.
        f.type(QStringLiteral("X"));
        f.view().setSelLength(1);
        QTest::keySequence(&f.view(), key);
        // X went in at 4 and moved the caret to 5, where the selection of one covers the d. Text
        // and selection have to be just that after the key.
        QCOMPARE(f.view().text(), QStringLiteral("abc Xdef\r\nghi"));
        QCOMPARE(f.view().selStart(), 5);
        QCOMPARE(f.view().selLength(), 1);
    }

    // The counterpart to the test before: keys that move or select must still reach the view. In
    // "abc def\r\nghi" the caret starts at 4, before the d. CR and LF are positions 7 and 8, and
    // the text ends at 12.
    void navigationAndSelectionKeysStay_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedLength");
        QTest::newRow("right") << QKeySequence(Qt::Key_Right) << 5 << 0;
        QTest::newRow("end") << QKeySequence(Qt::Key_End) << 7 << 0;
        QTest::newRow("ctrl+home") << QKeySequence(Qt::CTRL | Qt::Key_Home) << 0 << 0;
        QTest::newRow("ctrl+end") << QKeySequence(Qt::CTRL | Qt::Key_End) << 12 << 0;
        // The second line has three letters, fewer than the caret's column of four, so the caret
        // stops at the end of that line, which is also 12.
        QTest::newRow("down") << QKeySequence(Qt::Key_Down) << 12 << 0;
        QTest::newRow("ctrl+left") << QKeySequence(Qt::CTRL | Qt::Key_Left) << 0 << 0;
        QTest::newRow("shift+end") << QKeySequence(Qt::SHIFT | Qt::Key_End) << 4 << 3;
        // The start is the lower end of the selection, even when the caret moved left to make it:
        // 3 and 1, not 4 and -1.
        QTest::newRow("shift+left") << QKeySequence(Qt::SHIFT | Qt::Key_Left) << 3 << 1;
        // From 4 to the end at 12 makes a length of 8, with CR and LF counted.
        QTest::newRow("ctrl+shift+end") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_End) << 4 << 8;
        QTest::newRow("ctrl+a") << QKeySequence(Qt::CTRL | Qt::Key_A) << 0 << 12;
    }
    void navigationAndSelectionKeysStay()
    {
        QFETCH(QKeySequence, key);
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("abc def\r\nghi"), 4, 0);
        QTest::keySequence(&f.view(), key);
        QCOMPARE(f.view().text(), QStringLiteral("abc def\r\nghi"));
        QTEST(f.view().selStart(), "expectedStart");
        QTEST(f.view().selLength(), "expectedLength");
    }

    // Text the input method commits (a dead key, compose, an IME) is typed
    // through the key filter, one character at a time.
    void inputMethodTextIsTyped_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("commits");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedStart");
        const QString e = QStringLiteral("\u00E9"), a = QStringLiteral("\u00E0");
        QTest::newRow("insert") << false << QStringList{e, a} << e + a + "abcdef" << 2;
        QTest::newRow("overwrite, one key at a time") << true << QStringList{e, a} << e + a + "cdef" << 2;
        // One commit may hold several characters, and each takes its own place: three typed, and
        // a, b and c gone.
        QTest::newRow("overwrite, one commit of three")
            << true << QStringList{e + a + e} << e + a + e + "def" << 3;
        // The e and its combining accent arrive as two units but count as one letter. They replace
        // the a alone, while the caret moves by two.
        QTest::newRow("overwrite, a letter with a combining accent")
            << true << QStringList{QStringLiteral("e\u0301")} << QStringLiteral("e\u0301bcdef") << 2;
        // A committed tab follows the rule of the Tab key: five spaces, which here take a to e.
        QTest::newRow("overwrite, a tab") << true << QStringList{QStringLiteral("\t")} << "     f" << 5;
        // A space and a line end in one commit are typed keys too: Enter
        // makes a CR LF line break, and in overwrite it replaces nothing.
        const QString spaceAndLineEnd = e + QStringLiteral(" ") + a + QStringLiteral("\n");
        QTest::newRow("insert, a space and a line end")
            << false << QStringList{spaceAndLineEnd} << e + " " + a + "\r\nabcdef" << 5;
        // The first three characters take a, b and c. The line end then adds CR and LF without
        // taking the d, and the caret ends at 3 + 2 = 5.
        QTest::newRow("overwrite, a space and a line end")
            << true << QStringList{spaceAndLineEnd} << e + " " + a + "\r\ndef" << 5;
    }
    void inputMethodTextIsTyped()
    {
        QFETCH(bool, overwrite);
        QFETCH(QStringList, commits);
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("abcdef"), 0, 0);
        if (overwrite)
            f.parts().cursorMode().toggle();
        // Each commit is an event of its own, as separate key presses would send them. Overwriting
        // has to work from the caret that the previous event left.
        for (const QString &commit : commits) {
            QInputMethodEvent event;
            event.setCommitString(commit);
            QCoreApplication::sendEvent(&f.view(), &event);
        }
        QTEST(f.view().text(), "expected");
        QTEST(f.view().selStart(), "expectedStart");
        QCOMPARE(f.view().selLength(), 0);
        // Text that came through an event, not a key press, must also mark the notes as changed,
        // because the exit saves on that mark.
        QVERIFY(f.parts().changes().isChanged());
    }

    // The input method replaces text before the caret (a correction, or
    // Backspace inside the method): with no commit string it only deletes.
    void inputMethodReplacement_data()
    {
        // The from column counts from the caret, which stands at 3. The row with -2 and 2 covers b
        // and c, leaving adef with the caret at 1.
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedStart");
        QTest::newRow("delete one before the caret") << QString() << -1 << 1 << "abdef" << 2;
        QTest::newRow("delete two before the caret") << QString() << -2 << 2 << "adef" << 1;
        QTest::newRow("replace one before the caret") << QStringLiteral("X") << -1 << 1 << "abXdef" << 3;
    }
    void inputMethodReplacement()
    {
        QFETCH(QString, commit);
        QFETCH(int, from);
        QFETCH(int, length);
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("abcdef"), 3, 0);
        // Clears the mark before the event, so that isChanged at the end can be true only because
        // of the replacement.
        f.parts().changes().markSaved();
        QInputMethodEvent event;
        event.setCommitString(commit, from, length);
        QCoreApplication::sendEvent(&f.view(), &event);
        QTEST(f.view().text(), "expected");
        QTEST(f.view().selStart(), "expectedStart");
        QCOMPARE(f.view().selLength(), 0);
        QVERIFY(f.parts().changes().isChanged());
    }

    // The limit warns but does not refuse: the character after 32000 is in the text, and one
    // message appears.
    void inputMethodTextOverTheLimitWarns()
    {
        Fixture f;
        f.start();
        prepare(f, QString(32000, QLatin1Char('x')), 32000, 0);
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("\u00E9"));
        QCoreApplication::sendEvent(&f.view(), &event);
        QCOMPARE(f.view().textLength(), 32001);
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.messages.first().text, QStringLiteral("Text exceeds limit of 32K."));
    }

    void composingIsNotAnEdit()
    {
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("abc"), 3, 0);
        f.parts().changes().markSaved();
        // A preedit string without a commit: the accent is on show while the user composes, but it
        // is not part of the text and must not mark the notes as changed.
        QInputMethodEvent composing(QStringLiteral("\u00B4"), {});
        QCoreApplication::sendEvent(&f.view(), &composing);
        QCOMPARE(f.view().text(), QStringLiteral("abc"));
        QVERIFY(!f.parts().changes().isChanged());
        // The commit ends the composing. The finished letter goes into the text, and from here on
        // there is something to save.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\u00E9"));
        QCoreApplication::sendEvent(&f.view(), &commit);
        QCOMPARE(f.view().text(), QStringLiteral("abc\u00E9"));
        QVERIFY(f.parts().changes().isChanged());
    }

    void dateReplacesASelection()
    {
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("abcdef"), 1, 3);
        // The stamp obeys the selection rule for typing: bcd goes, e and f stay. The test does not
        // set the clock, so the expected date is the one a new Fixture starts with.
        f.parts().menu().dateAction->trigger();
        QCOMPARE(f.view().text(), QStringLiteral("a12/22/26ef"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc result has to be included below it,
// or the meta-object code would be missing at link time.
QTEST_MAIN(EditingKeysTest)
#include "tst_editing_keys.moc"
