#include "fixture.h"
#include "platform/textview.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The key filter of the text views: insert and overwrite, Tab, Enter, the
// Insert key, and the date stamp typed through the same filter.
class EditingKeysTest : public QObject {
    Q_OBJECT

    static void prepare(Fixture &f, const QString &text, int selStart, int selLength)
    {
        f.view().setText(text);
        f.view().setSelStart(selStart);
        f.view().setSelLength(selLength);
    }

private slots:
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
        QTest::newRow("overwrite in the middle") << "abcdef" << 2 << 0 << over + "XY"
                                                 << "abXYef" << 4 << 0;
        QTest::newRow("overwrite at the end appends") << "abc" << 3 << 0 << over + "XY"
                                                      << "abcXY" << 5 << 0;
        QTest::newRow("overwrite runs into the end") << "abc" << 2 << 0 << over + "XYZ"
                                                     << "abXYZ" << 5 << 0;
        QTest::newRow("overwrite before CR LF inserts") << "ab\r\ncd" << 1 << 0 << over + "XYZ"
                                                        << "aXYZ\r\ncd" << 4 << 0;
        QTest::newRow("overwrite after CR LF") << "ab\r\ncd" << 4 << 0 << over + "X"
                                               << "ab\r\nXd" << 5 << 0;
        QTest::newRow("insert replaces a selection") << "abcdef" << 1 << 3 << "X"
                                                     << "aXef" << 2 << 0;
        QTest::newRow("overwrite replaces the whole selection") << "abcdef" << 1 << 3 << over + "X"
                                                                << "aXef" << 2 << 0;
        QTest::newRow("overwrite replaces a selection over a line break")
            << "ab\r\ncd" << 1 << 4 << over + "X"
            << "aXd" << 2 << 0;
        QTest::newRow("overwrite backspace deletes backwards") << "abcdef" << 3 << 0 << over + "{BACKSPACE}"
                                                               << "abdef" << 2 << 0;
        QTest::newRow("overwrite enter inserts a line break") << "abcdef" << 3 << 0 << over + "{ENTER}"
                                                              << "abc\r\ndef" << 5 << 0;
        QTest::newRow("insert enter") << "abcdef" << 3 << 0 << "{ENTER}"
                                      << "abc\r\ndef" << 5 << 0;
        QTest::newRow("enter with a selection does nothing") << "abcdef" << 1 << 2 << "{ENTER}"
                                                             << "abcdef" << 1 << 2;
        QTest::newRow("enter with a selection, overwrite") << "abcdef" << 1 << 2 << over + "{ENTER}"
                                                           << "abcdef" << 1 << 2;
        QTest::newRow("tab inserts five spaces") << "abc" << 1 << 0 << "{TAB}"
                                                 << "a     bc" << 6 << 0;
        QTest::newRow("tab overwrites five characters") << "abcdefgh" << 1 << 0 << over + "{TAB}"
                                                        << "a     gh" << 6 << 0;
        QTest::newRow("tab near the end appends the rest") << "abcd" << 1 << 0 << over + "{TAB}"
                                                           << "a     " << 6 << 0;
        QTest::newRow("tab before a line end keeps the break") << "abc\r\nxy" << 1 << 0 << over + "{TAB}"
                                                               << "a     \r\nxy" << 6 << 0;
        QTest::newRow("tab replaces a selection, then inserts") << "abcdef" << 1 << 2 << "{TAB}"
                                                                << "a     def" << 6 << 0;
        QTest::newRow("tab replaces a selection, then overwrites") << "abcdefghij" << 1 << 2 << over + "{TAB}"
                                                                   << "a     hij" << 6 << 0;
        QTest::newRow("overwrite takes a whole surrogate pair")
            << QStringLiteral("a\U0001F600b") << 1 << 0 << over + "X"
            << "aXb" << 2 << 0;
        QTest::newRow("overwrite takes a letter with its accent")
            << QStringLiteral("e\u0301x") << 0 << 0 << over + "a"
            << "ax" << 1 << 0;
        QTest::newRow("non-ascii typed over") << "abc" << 0 << 0 << over + QStringLiteral("\u00E9\u20AC")
                                              << QStringLiteral("\u00E9\u20ACc") << 2 << 0;
        QTest::newRow("shift+insert and ctrl+insert do not toggle")
            << "abc" << 0 << 0 << "^{INSERT}+{INSERT}X"
            << "Xabc" << 1 << 0;
        QTest::newRow("insert twice is insert again") << "abc" << 0 << 0 << over + over + "X"
                                                      << "Xabc" << 1 << 0;
    }
    void typing()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        Fixture f;
        f.start();
        QGuiApplication::clipboard()->clear();
        prepare(f, text, selStart, selLength);
        f.type(keys);
        QTEST(f.view().Text(), "expected");
        QTEST(f.view().SelStart(), "expectedStart");
        QTEST(f.view().SelLength(), "expectedLength");
    }

    void bothViewsShareTheFilter()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("WordWrap=-1")});
        f.start();
        QCOMPARE(f.window->ActiveView, 1);
        prepare(f, QStringLiteral("abcdef"), 1, 0);
        f.type(QStringLiteral("{INSERT}XY{TAB}"));
        QCOMPARE(f.view().Text(), QStringLiteral("aXY     "));
    }

    void insertKeyToggles()
    {
        Fixture f;
        frmScriblet &w = f.start();
        QCOMPARE(w.Command1->text(), QStringLiteral("Insert"));
        QVERIFY(w.Panel3D1->text().contains(QStringLiteral("Insert")));

        f.type(QStringLiteral("{INSERT}"));
        QVERIFY(!w.InsertMode);
        QCOMPARE(w.Command1->text(), QStringLiteral("Over "));
        QVERIFY(w.Panel3D1->text().contains(QStringLiteral("Over ")));
        QCOMPARE(f.platform.beeps, 1);

        // With a modifier Insert is the view's own copy or paste key.
        f.type(QStringLiteral("^{INSERT}+{INSERT}%{INSERT}"));
        QVERIFY(!w.InsertMode);
        QCOMPARE(f.platform.beeps, 1);

        f.type(QStringLiteral("{INSERT}"));
        QVERIFY(w.InsertMode);
        QCOMPARE(w.Command1->text(), QStringLiteral("Insert"));
        QVERIFY(w.Panel3D1->text().contains(QStringLiteral("Insert")));
        QCOMPARE(f.platform.beeps, 2);
    }

    void cursorModeMenuToggles()
    {
        Fixture f;
        frmScriblet &w = f.start();
        f.view().clearFocus();
        QVERIFY(!f.view().hasFocus());
        w.mnuCursorToggle->trigger();
        QVERIFY(!w.InsertMode);
        QCOMPARE(f.platform.beeps, 1);
        QVERIFY(w.Panel3D1->text().contains(QStringLiteral("Over ")));
        QVERIFY(f.view().hasFocus());
    }

    void date_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        QTest::newRow("insert") << false << QDate(2026, 12, 22) << "ab12/22/26cdefghijk";
        QTest::newRow("overwrite replaces eight") << true << QDate(2026, 12, 22) << "ab12/22/26k";
        QTest::newRow("two digits each") << false << QDate(2007, 3, 5) << "ab03/05/07cdefghijk";
    }
    void date()
    {
        QFETCH(bool, overwrite);
        QFETCH(QDate, today);
        Fixture f;
        frmScriblet &w = f.start();
        f.platform.now = QDateTime(today, QTime(9, 30));
        prepare(f, QStringLiteral("abcdefghijk"), 2, 0);
        if (overwrite)
            w.ToggleCursorMode();
        // F5 is the item's shortcut.
        QTest::keyClick(&f.view(), Qt::Key_F5);
        QTEST(f.view().Text(), "expected");
        QCOMPARE(f.view().SelStart(), 10);
        QCOMPARE(f.view().SelLength(), 0);
    }

    void dateReplacesASelection()
    {
        Fixture f;
        frmScriblet &w = f.start();
        prepare(f, QStringLiteral("abcdef"), 1, 3);
        w.mnuDate->trigger();
        QCOMPARE(f.view().Text(), QStringLiteral("a12/22/26ef"));
    }
};

QTEST_MAIN(EditingKeysTest)
#include "tst_editing_keys.moc"
