/*
 * Runs the editing commands in a window built by Fixture and checks what they leave in the text,
 * the clipboard, the menu states and the recorded messages. Most tests are table driven: a _data
 * slot fills rows, and small words such as "select open cut" are turned into real actions or key
 * presses by step(). Menu states are read back as one string by enabledItems(), so a row can state
 * the whole expected state at once. The system clipboard is shared by the tests, so it is emptied
 * before each one and then filled by the row. The last tests count bytes around the size limit and
 * compare the warning with the saved file.
 */
#include "editing/changewatcher.h"
#include "editing/editcommands.h"
#include "fixture.h"
#include "store/datafile.h"
#include "store/welcometext.h"
#include "widgets/textview.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QtTest>

// The Edit menu: its enabling pass, the commands that drive the view's own
// keys, Select All, Clear, and the change watcher with its 32K warning.
class EditingCommandsTest : public QObject {
    Q_OBJECT

    static QClipboard *clipboard() { return QGuiApplication::clipboard(); }

    // Any word other than "text" and "image" empties the clipboard, so the "empty" of the data
    // rows works through the last branch, and so would a misspelt kind.
    static void setClipboard(const QString &kind)
    {
        if (kind == QLatin1String("text"))
            clipboard()->setText(QStringLiteral("clip"));
        else if (kind == QLatin1String("image")) {
            // A small picture without any text beside it, so that a row can tell a clipboard that
            // is merely not empty from one that holds text to paste.
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            clipboard()->setImage(picture);
        } else
            clipboard()->clear();
    }

    // Joins the names of the enabled items in the order of the table below, whatever order they
    // were enabled in. Expected strings must keep that order: undo, clearclip, cut, copy, paste,
    // delete. Select All is left out.
    static QString enabledItems(MainWindowParts &parts)
    {
        const std::pair<QAction *, const char *> items[] = {
            {parts.menu().undoAction, "undo"},
            {parts.menu().clearClipboardAction, "clearclip"},
            {parts.menu().cutAction, "cut"},
            {parts.menu().copyAction, "copy"},
            {parts.menu().pasteAction, "paste"},
            {parts.menu().deleteAction, "delete"},
        };
        QStringList on;
        for (const auto &[action, name] : items)
            if (action->isEnabled())
                on << QLatin1String(name);
        return on.join(QLatin1Char(' '));
    }

    // Opening the menu is what brings the item states up to date with the selection and the
    // clipboard. popup() returns at once, where exec() would wait for the user, so the menu can be
    // hidden again straight away.
    static void openEditMenu(MainWindowParts &parts)
    {
        parts.menu().editMenu->popup(QPoint(0, 0));
        QVERIFY(parts.menu().editMenu->isVisible());
        parts.menu().editMenu->hide();
    }

    /// Runs one step as the user would do it.
    static void step(Fixture &f, const QString &name)
    {
        TextView &view = f.view();
        // Words that trigger a menu item. They are looked up first; what is not in this table is a
        // selection change, "open" or a shortcut.
        const std::pair<const char *, QAction *> commands[] = {
            {"undo", f.parts().menu().undoAction},
            {"cut", f.parts().menu().cutAction},
            {"copy", f.parts().menu().copyAction},
            {"paste", f.parts().menu().pasteAction},
            {"delete", f.parts().menu().deleteAction},
            {"clearclip", f.parts().menu().clearClipboardAction},
            {"selectall", f.parts().menu().selectAllAction},
        };
        for (const auto &[command, action] : commands)
            if (name == QLatin1String(command)) {
                // QAction::trigger() does nothing on a disabled action, so without this check a
                // step could be skipped silently. A failure leaves only step(), which is why the
                // callers ask currentTestFailed() after each step.
                QVERIFY2(action->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
                action->trigger();
                return;
            }
        // Selects the first five characters, "hello" in the text the tables use. The item states
        // are left as they were until a later "open".
        if (name == QLatin1String("select")) {
            view.setSelStart(0);
            view.setSelLength(5);
        } else if (name == QLatin1String("unselect")) {
            // Drops the selection without opening the menu, which leaves the item states stale on
            // purpose.
            view.setSelLength(0);
        } else if (name == QLatin1String("open")) {
            openEditMenu(f.parts());
        } else if (name.size() == 2 && name[0] == QLatin1Char('^')) {
            // "^Z" is Ctrl+Z: 'Z' - 'A' is 25, and Qt's letter keys follow each other from Key_A.
            // The letter must be a capital. The key goes to the view and, unlike the menu words,
            // does not require an enabled item.
            QTest::keyClick(&view, Qt::Key(Qt::Key_A + (name[1].unicode() - 'A')), Qt::ControlModifier);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + name));
        }
    }

private slots:
    // Qt Test calls this before each test function and each data row, so text copied by one row
    // cannot enable Paste in the next.
    void init() { clipboard()->clear(); }

    void enabledStates_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("right after start") << "empty"
                                           << ""
                                           << "";
        QTest::newRow("menu opened after start") << "empty"
                                                 << "open"
                                                 << "";
        QTest::newRow("shortcuts after start do nothing") << "empty"
                                                          << "^Z ^X ^C ^V"
                                                          << "";
        QTest::newRow("selection, menu opened") << "empty"
                                                << "select open"
                                                << "cut copy delete";
        // The states are those of the moment the menu was opened: losing the selection afterwards
        // does not disable Cut, Copy and Delete.
        QTest::newRow("selection removed after opening") << "empty"
                                                         << "select open unselect"
                                                         << "cut copy delete";
        // The shortcut copies although no opening has enabled the Copy item. Copying turns Paste
        // on by itself, while Clear Clipboard waits for the next opening, as the two "after copy"
        // rows show too.
        QTest::newRow("ctrl+c without the menu") << "empty"
                                                 << "select ^C"
                                                 << "paste";
        QTest::newRow("after copy") << "empty"
                                    << "select open copy"
                                    << "paste";
        QTest::newRow("after copy, menu again") << "empty"
                                                << "select open copy open"
                                                << "clearclip cut copy paste delete";
        QTest::newRow("after cut") << "empty"
                                   << "select open cut"
                                   << "undo paste";
        // Using Undo does not disable it, even when the only cut has been taken back.
        QTest::newRow("undo stays enabled") << "empty"
                                            << "select open cut undo"
                                            << "undo paste";
        QTest::newRow("clipboard text, menu opened") << "text"
                                                     << "open"
                                                     << "clearclip paste";
        QTest::newRow("after paste") << "text"
                                     << "select open paste"
                                     << "undo clearclip paste";
        // Delete turns Paste off although the clipboard still holds text; the next row shows that
        // opening the menu brings it back.
        QTest::newRow("after delete") << "text"
                                      << "select open delete"
                                      << "undo clearclip";
        QTest::newRow("after delete, menu again") << "text"
                                                  << "select open delete open"
                                                  << "undo clearclip paste";
        QTest::newRow("after clear clipboard") << "text"
                                               << "open clearclip"
                                               << "";
        QTest::newRow("after clear clipboard, menu again") << "text"
                                                           << "open clearclip open"
                                                           << "";
        // Only text counts as something to paste or clear, so a picture leaves both items
        // disabled.
        QTest::newRow("picture only") << "image"
                                      << "open"
                                      << "";
        QTest::newRow("picture only, selection") << "image"
                                                 << "select open"
                                                 << "cut copy delete";
        QTest::newRow("select all") << "empty"
                                    << "selectall open"
                                    << "cut copy delete";
        // The second Select All removes the selection and disables Cut, Copy and Delete itself,
        // without another opening of the menu.
        QTest::newRow("select all twice") << "empty"
                                          << "select open selectall selectall"
                                          << "";
    }
    void enabledStates()
    {
        QFETCH(QString, clip);
        QFETCH(QString, steps);
        Fixture f;
        f.start();
        f.view().setText(QStringLiteral("hello world"));
        // The fill above came before the test: start from the initial states.
        f.parts().menu().undoAction->setEnabled(false);
        setClipboard(clip);
        // Rows without steps rely on SkipEmptyParts: splitting "" would otherwise give one empty
        // word, which step() rejects as unknown.
        for (const QString &s : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            step(f, s);
            if (QTest::currentTestFailed())
                return;
        }
        // QTEST fetches the "enabled" column of the current row itself, so that column needs no
        // QFETCH.
        QTEST(enabledItems(f.parts()), "enabled");
    }

    void rightAfterStartNothingIsEnabled()
    {
        Fixture f;
        f.start();
        QCOMPARE(enabledItems(f.parts()), QString());
        // The view must not act on the disabled items' keys itself.
        f.type(QStringLiteral("^z^x^c^v"));
        // The same four shortcuts once more, now as plain Qt key events to the view instead of
        // through the fixture's key notation.
        for (const Qt::Key key : {Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V})
            QTest::keyClick(&f.view(), key, Qt::ControlModifier);
        QCOMPARE(f.view().text(), welcomeText());
        QVERIFY(clipboard()->text().isEmpty());
        QVERIFY(!f.parts().changes().isChanged());
        QCOMPARE(enabledItems(f.parts()), QString());
    }

    void undoNeverGoesPastTheLoadedText()
    {
        Fixture f;
        // The file must be there before start(), so that "my notes" is the loaded text and not an
        // edit that could be undone.
        f.writeFile(".dat", "my notes");
        f.start();
        f.type(QStringLiteral("x"));
        // One letter was typed, so the first Undo removes it and the other two must find nothing
        // more to take back.
        for (int i = 0; i < 3; ++i)
            f.parts().menu().undoAction->trigger();
        QCOMPARE(f.view().text(), QStringLiteral("my notes"));
        // Alt+Backspace is the key that the Undo item sends. Typed directly, it reaches the view
        // without the menu item, and must stop at the loaded text as well.
        f.type(QStringLiteral("%{BACKSPACE}"));
        QCOMPARE(f.view().text(), QStringLiteral("my notes"));
    }

    void commandsActOnTheText_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("keys"); // shortcuts, or items by name
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expectedClip");
        QTest::newRow("ctrl+c copies") << "empty" << 5 << "^C"
                                       << "hello world"
                                       << "hello";
        QTest::newRow("ctrl+x cuts") << "empty" << 5 << "^X"
                                     << " world"
                                     << "hello";
        QTest::newRow("ctrl+v pastes over the selection") << "text" << 5 << "^V"
                                                          << "clip world"
                                                          << "clip";
        QTest::newRow("ctrl+v at the caret") << "text" << 0 << "^V"
                                             << "cliphello world"
                                             << "clip";
        QTest::newRow("delete removes the selection") << "text" << 5 << "open delete"
                                                      << " world"
                                                      << "clip";
        // Delete is still enabled from the opening, but nothing is selected any more. The Del key
        // it sends then removes the character after the caret, here the "h".
        QTest::newRow("stale delete removes one after the caret") << "text" << 5 << "open unselect delete"
                                                                  << "ello world"
                                                                  << "clip";
        // The cut leaves " world" with the caret at the start, and each paste puts "hello" there:
        // "hellohello world".
        QTest::newRow("cut then paste") << "empty" << 5 << "^X ^V ^V"
                                        << "hellohello world"
                                        << "hello";
        // With the selection gone, the stale Copy must leave the clipboard empty.
        QTest::newRow("stale copy with nothing selected") << "empty" << 5 << "open unselect copy"
                                                          << "hello world"
                                                          << "";
        QTest::newRow("undo after cut") << "empty" << 5 << "^X ^Z"
                                        << "hello world"
                                        << "hello";
        // The expected clipboard is "" because text() finds no text in a picture, not because the
        // picture was removed.
        QTest::newRow("picture only is not pasted") << "image" << 0 << "^V"
                                                    << "hello world"
                                                    << "";
    }
    void commandsActOnTheText()
    {
        QFETCH(QString, clip);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        Fixture f;
        f.start();
        f.view().setText(QStringLiteral("hello world"));
        // Only the length is set: after setText() the selection starts at the beginning of the
        // text, so 5 selects "hello" and 0 just leaves the caret there.
        f.view().setSelLength(selLength);
        setClipboard(clip);
        // The menu is not opened first, so rows with only "^" words test the shortcuts alone. A
        // row that uses a menu word has to say "open" itself.
        for (const QString &s : keys.split(QLatin1Char(' '))) {
            step(f, s);
            if (QTest::currentTestFailed())
                return;
        }
        QTEST(f.view().text(), "expected");
        QTEST(clipboard()->text(), "expectedClip");
    }

    void commandsInjectTheViewsKeys()
    {
        Fixture f;
        f.start();
        f.view().setText(QStringLiteral("hello world"));
        f.view().setSelLength(5);
        // Copy has to come before Paste: init() emptied the clipboard, and Paste is enabled only
        // once there is text in it. Each command may change the text or the selection, so the
        // first five characters are selected again and the menu opened anew before each trigger.
        for (QAction *a : {f.parts().menu().copyAction, f.parts().menu().pasteAction,
                 f.parts().menu().undoAction, f.parts().menu().cutAction, f.parts().menu().deleteAction}) {
            f.view().setSelStart(0);
            f.view().setSelLength(5);
            openEditMenu(f.parts());
            a->trigger();
        }
        // In this notation ^ is Ctrl, + is Shift and % is Alt. The list is in the order of the
        // loop, so a command that was disabled, or that changed the text without sending its key,
        // would show up as a missing entry.
        QCOMPARE(f.keys.sentKeys, QStringList({"^{INSERT}", "+{INSERT}", "%{BACKSPACE}", "+{DEL}", "{DEL}"}));
    }

    void contextMenuIsTheEditMenu()
    {
        Fixture f;
        MainWindow &w = f.start();
        f.view().setText(QStringLiteral("hello world"));
        f.view().setSelLength(5);
        bool shown = false;
        QString enabledWhenShown;
        // The menu holds up sendEvent() below until it closes, so the look at it is queued
        // beforehand and runs while the menu is open. Hiding it at the end lets sendEvent()
        // return; without that the test would hang.
        QTimer::singleShot(0, &w, [&] {
            shown = f.parts().menu().editMenu->isVisible();
            enabledWhenShown = enabledItems(f.parts());
            f.parts().menu().editMenu->hide();
        });
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(5, 5), f.view().viewport()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(f.view().viewport(), &event);
        QVERIFY(shown);
        // Undo is on because the fill by setText() counts as a change; enabledStates() switches it
        // off by hand for that reason. The other states show that the context menu goes through
        // the same enabling as the menu bar.
        QCOMPARE(enabledWhenShown, QStringLiteral("undo cut copy delete"));
    }

    void selectAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::newRow("ten characters") << "0123456789" << 10;
        QTest::newRow("empty") << "" << 0;
        // Lengths count a line break as two characters, carriage return and line feed: 2 + 2 + 2 =
        // 6.
        QTest::newRow("line breaks count two") << "ab\r\ncd" << 6;
        QTest::newRow("exactly 33000") << QString(33000, QLatin1Char('x')) << 33000;
        QTest::newRow("longer than 33000") << QString(33010, QLatin1Char('x')) << 33000;
        // The carriage return is character 33000 and its line feed 33001. The selection takes both
        // and leaves out the "yy" after them.
        QTest::newRow("a break across 33000 is whole")
            << QString(32999, QLatin1Char('x')) + QStringLiteral("\r\nyy") << 33001;
    }
    void selectAll()
    {
        QFETCH(QString, text);
        Fixture f;
        f.start();
        f.view().setText(text);
        // A caret away from the start and a view without focus show that the command sets both
        // itself.
        f.view().setSelStart(3);
        f.view().clearFocus();
        f.parts().menu().selectAllAction->trigger();
        QVERIFY(f.view().hasFocus());
        QCOMPARE(f.view().selStart(), 0);
        QTEST(f.view().selLength(), "selected");
        // This holds for the empty text and for texts longer than the 33000 limit too, so it does
        // not mean that each character is selected.
        QVERIFY(f.parts().editCommands().isAllSelected());

        // Opening the menu first enables Cut, Copy and Delete wherever there is a selection. The
        // second Select All then has to disable them without another opening.
        openEditMenu(f.parts());
        f.parts().menu().selectAllAction->trigger();
        QCOMPARE(f.view().selStart(), 0);
        QCOMPARE(f.view().selLength(), 0);
        QVERIFY(!f.parts().menu().cutAction->isEnabled() && !f.parts().menu().copyAction->isEnabled()
            && !f.parts().menu().deleteAction->isEnabled());
        QVERIFY(!f.parts().editCommands().isAllSelected());
    }

    void selectAllAlternatesWhateverTheUserSelects()
    {
        Fixture f;
        f.start();
        f.view().setText(QStringLiteral("0123456789"));
        f.parts().menu().selectAllAction->trigger();
        // A selection by hand in between does not change the alternation.
        f.view().setSelStart(4);
        f.view().setSelLength(2);
        // This is the second call, so it only removes the selection, though just two characters
        // are selected. The caret stays at 4, and the third call selects all ten again.
        f.parts().menu().selectAllAction->trigger();
        QCOMPARE(f.view().selStart(), 4);
        QCOMPARE(f.view().selLength(), 0);
        f.parts().menu().selectAllAction->trigger();
        QCOMPARE(f.view().selLength(), 10);
    }

    void clear_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MessageBox::IdYes);
        QTest::newRow("no") << int(MessageBox::IdNo);
    }
    void clear()
    {
        QFETCH(int, answer);
        Fixture f;
        f.start();
        // The answer the recorded message box will give. It is set before the trigger, since the
        // command asks during that call.
        f.boxes.msgBoxAnswers = {answer};
        f.parts().menu().clearAction->trigger();
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.messages[0].text, QStringLiteral("Do you really want to clear your Scriblet file?"));
        // DefaultButton2 makes No the default, so pressing Enter by habit keeps the text.
        QCOMPARE(
            f.boxes.messages[0].type, MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2);
        QCOMPARE(f.boxes.messages[0].title, f.parts().messages().title());
        const bool yes = answer == MessageBox::IdYes;
        QCOMPARE(f.view().text(), yes ? QString() : welcomeText());
        QCOMPARE(f.parts().changes().isChanged(), yes);
        // Clearing can be undone, so Undo is enabled right after a Yes without opening the menu;
        // after a No nothing was changed and it stays off.
        QCOMPARE(f.parts().menu().undoAction->isEnabled(), yes);
        // Only the active view is emptied; nothing is written yet.
        QCOMPARE(f.parts().views()[1]->text(), welcomeText());
        QVERIFY(!f.exists(".dat"));
    }

    void limitWarning_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("warnings");
        const QChar e(0x00E9), euro(0x20AC);
        QTest::newRow("32000 bytes") << QString(31999, QLatin1Char('x')) << "y" << 0;
        QTest::newRow("32001 bytes") << QString(32000, QLatin1Char('x')) << "y" << 1;
        // Each letter is a change of its own beyond the limit, at 32001, 32002 and 32003 bytes,
        // and each one warns.
        QTest::newRow("again after each change") << QString(32000, QLatin1Char('x')) << "yyy" << 3;
        // The letter takes two bytes in UTF-8: 15999 * 2 + 2 = 32000, still allowed. The extra "x"
        // in the next row makes it 32001.
        QTest::newRow("two-byte letters, 32000 bytes") << QString(15999, e) << QString(e) << 0;
        QTest::newRow("two-byte letters, 32001 bytes")
            << QString(15999, e) + QLatin1Char('x') << QString(e) << 1;
        // 10666 * 3 = 31998 bytes, so the first two letters reach 32000 and only the third goes
        // over.
        QTest::newRow("three-byte signs, 32001 bytes") << QString(10666, euro) << "xxx" << 1;
        // 23999 + 4000 * 2 = 31999 bytes, and the typed letter makes 32000. Counted as one byte
        // each, the breaks would also let the next row pass without a warning.
        QTest::newRow("line breaks count two")
            << QString(23999, QLatin1Char('x')) + QStringLiteral("\r\n").repeated(4000) << "y" << 0;
        QTest::newRow("line breaks count two, over")
            << QString(24000, QLatin1Char('x')) + QStringLiteral("\r\n").repeated(4000) << "y" << 1;
        // The text is still over the limit before the key and exactly at 32000 after it, so the
        // size after the change decides.
        QTest::newRow("backspace below the limit") << QString(32001, QLatin1Char('x')) << "{BACKSPACE}" << 0;
    }
    void limitWarning()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        Fixture f;
        f.start();
        f.view().setText(before);
        f.view().setSelStart(f.view().textLength());
        // Drops whatever was reported during the start or the fill, so that only the typed keys
        // are counted.
        f.boxes.messages.clear();
        f.type(typed);
        QTEST(int(f.boxes.messages.size()), "warnings");
        for (const auto &m : std::as_const(f.boxes.messages)) {
            QCOMPARE(m.text, QStringLiteral("Text exceeds limit of 32K."));
            QCOMPARE(m.type, int(MessageBox::Exclamation));
            QCOMPARE(m.title, f.parts().messages().title());
        }
        // Never cut.
        const int typedLength = typed.startsWith(QLatin1Char('{')) ? -1 : int(typed.size());
        // The only typed text that begins with a brace is "{BACKSPACE}", which takes one character
        // away; the others add one per letter. Lengths are in characters, not bytes.
        QCOMPARE(f.view().textLength(), int(before.size()) + typedLength);
    }

    // A Windows-1252 data file keeps its encoding, so the limit counts one
    // byte per Latin-1 letter until a character it cannot hold is typed.
    void limitWarningInTheFileEncoding_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("warnings");
        // In Windows-1252 this is 24001 bytes. Counted as UTF-8 it would be 48001 and would warn.
        QTest::newRow("24000 accented letters") << QByteArray(24000, '\xE9') << "y" << 0;
        QTest::newRow("32000 bytes") << QByteArray(31999, '\xE9') << QStringLiteral("\u00FC") << 0;
        QTest::newRow("32001 bytes") << QByteArray(32000, '\xE9') << "y" << 1;
        // The euro sign has a one-byte code in Windows-1252, so the total is 32000 and the
        // encoding can stay.
        QTest::newRow("a sign of the code page")
            << QByteArray(31999, '\xE9') << QStringLiteral("\u20AC") << 0;
        // The arrow is not in Windows-1252, so the whole text is counted as UTF-8: 24000 * 2 + 3 =
        // 48003 bytes. One character takes the text from well below the limit to far above it.
        QTest::newRow("a sign beyond it makes the file UTF-8")
            << QByteArray(24000, '\xE9') << QStringLiteral("\u2192") << 1;
    }
    void limitWarningInTheFileEncoding()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(int, warnings);
        Fixture f;
        f.writeFile(".dat", file);
        f.start();
        // One character per byte shows that the file was read as Windows-1252, which the sums in
        // the rows depend on.
        QCOMPARE(f.view().textLength(), file.size());
        f.view().setSelStart(f.view().textLength());
        f.type(typed);
        QCOMPARE(int(f.boxes.messages.size()), warnings);
        // The warning comes exactly when the saved file would not load.
        f.parts().menu().saveAction->trigger();
        // Compares both directions at once: a file above the maximum must have warned, and one
        // within it must not have. This also shows that saving keeps to the encoding the warning
        // counted in.
        QCOMPARE(f.readFile(".dat").size() > DataFile::MaxBytes, warnings > 0);
    }

    void warnedTextIsOneTheNextStartRefuses()
    {
        // The warning comes exactly when the saved file would not load.
        const QString text = QString(10666, QChar(0x20AC)) + QStringLiteral("xx");
        Fixture f;
        f.start();
        f.view().setText(text);
        f.boxes.messages.clear();
        f.type(QStringLiteral("x"));
        // 10666 * 3 + 2 = 32000 bytes were just allowed; the typed "x" is the one too many.
        QCOMPARE(f.boxes.messages.size(), 1);
        f.parts().menu().saveAction->trigger();
        QCOMPARE(f.readFile(".dat").size(), 32001);

        // A second fixture plays the next start. It gets the exact bytes that were saved, and
        // load() has to report that it did not take them.
        Fixture next;
        next.writeFile(".dat", f.readFile(".dat"));
        QVERIFY(!next.load());
    }
};

// Creates the application object the widgets need and runs the private slots. The class is
// declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(EditingCommandsTest)
#include "tst_editing_commands.moc"
