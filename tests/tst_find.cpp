/*
 * Runs Find and Find Next in a started window and checks the outcome in the selection, the
 * recorded boxes and the find part's entry and target. A test starts its own Fixture, puts text
 * and selection in place with prepare(), queues the typed answers in boxes.inputAnswers and only
 * then fires the command, which has finished when the call returns. The lists of shown inputs and
 * messages grow through a test, so their sizes also prove that a command asked or reported
 * nothing.
 */
#include "fixture.h"
#include "widgets/textview.h"

#include <QAction>
#include <QtTest>

// Find and Find Next: the prompt, the case-insensitive search from the end
// of the selection, no wrap-around, and the Idle and Active states.
class FindTest : public QObject {
    Q_OBJECT

    static const QString &prompt()
    {
        // The breaks are bare carriage returns without line feeds, and the comparison with the
        // shown prompt is exact. Being static, the string outlives the call, so returning a
        // reference is sound.
        static const QString text
            = QStringLiteral("Enter target text:\r\r\r\r\r\r\r\r\r(Search is not case-sensitive)");
        return text;
    }

    // The search starts at selStart + selLength; with the default length of 0 that is the caret
    // itself.
    static void prepare(Fixture &f, const QString &text, int selStart, int selLength = 0)
    {
        f.view().setText(text);
        f.view().setSelStart(selStart);
        f.view().setSelLength(selLength);
    }

    // A failed QCOMPARE leaves only this helper, not its caller: the test is marked failed but its
    // next steps still run.
    static void expectSelection(Fixture &f, int start, int length)
    {
        QCOMPARE(f.view().selStart(), start);
        QCOMPARE(f.view().selLength(), length);
    }

    // Expects exactly one message since the fixture started, so it fits only a test's first
    // completed search. A search that finds nothing puts the caret at 0 and clears entry and
    // target, which makes the next Find start at the top with an empty prompt.
    static void expectCompleted(Fixture &f)
    {
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.messages[0].text, QStringLiteral("Text search completed."));
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::OkOnly));
        QCOMPARE(f.boxes.messages[0].title, f.parts().messages().title());
        expectSelection(f, 0, 0);
        QCOMPARE(f.parts().find().entry(), QString());
        QCOMPARE(f.parts().find().target(), QString());
        QVERIFY(f.view().hasFocus());
    }

private slots:
    void findSelectsTheNextOccurrence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("found"); // -1: not found
        QTest::newRow("xx ABC") << "xx ABC" << 0 << 0 << "abc" << 3;
        QTest::newRow("from the caret") << "abc abc" << 1 << 0 << "ABC" << 4;
        // A match beginning right at the caret counts: the search from 4 finds 4.
        QTest::newRow("at the caret") << "abc abc" << 4 << 0 << "abc" << 4;
        // The selection covers 2 to 6, so the search starts at 7, past the match at 3.
        QTest::newRow("only inside the selection") << "xx abc yy" << 2 << 5 << "abc" << -1;
        QTest::newRow("only before the selection") << "abc yy" << 4 << 1 << "abc" << -1;
        QTest::newRow("just after the selection") << "abcabc" << 0 << 3 << "abc" << 3;
        QTest::newRow("not in the text") << "hello" << 0 << 0 << "xyz" << -1;
        QTest::newRow("caret at the end") << "abc" << 3 << 0 << "abc" << -1;
        // The target is at 9 only because both line breaks take two positions; counted as one
        // each, it would be at 7.
        QTest::newRow("positions count CR LF as two") << "a\r\nb\r\nxx ABC" << 0 << 0 << "abc" << 9;
        // Blanks are matched as typed, neither trimmed nor merged: the match runs from the e at 2
        // over both blanks to the t.
        QTest::newRow("target with blanks") << "one  two" << 0 << 0 << "E  T" << 2;
        QTest::newRow("accented letters")
            << QStringLiteral("x \u00C4RGER") << 0 << 0 << QStringLiteral("\u00E4rger") << 2;
        // The capital sigma that ends the word must match the final form of the small letter,
        // which lowercasing letter by letter would miss; both fold to the same small sigma.
        QTest::newRow("greek with final sigma")
            << QStringLiteral("xx \u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3") << 0 << 0
            << QStringLiteral("\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2") << 3;
        QTest::newRow("cyrillic") << QStringLiteral("\u041F\u0420\u0418\u0412\u0415\u0422") << 0 << 0
                                  << QStringLiteral("\u043F\u0440\u0438\u0432\u0435\u0442") << 0;
        // Positions count UTF-16 units: the letter takes two, so the match starts at 1 and is 3
        // long, though it shows two characters.
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("a\U00010400b") << 0 << 0 << QStringLiteral("\U00010428B") << 1;
        QTest::newRow("capital sharp s")
            << QStringLiteral("STRA\u1E9EE") << 0 << 0 << QStringLiteral("stra\u00DFe") << 0;
        // One character folds to one: a sharp s never matches two letters, so
        // the selection is always exactly as long as the target.
        QTest::newRow("sharp s is not ss") << QStringLiteral("Stra\u00DFe") << 0 << 0 << "STRASSE" << -1;
        // The match stays at 3; a search in text with each sharp s expanded to two letters would
        // give 5.
        QTest::newRow("positions after a sharp s")
            << QStringLiteral("\u00DF\u00DF abc") << 0 << 0 << "ABC" << 3;
    }
    void findSelectsTheNextOccurrence()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, target);
        QFETCH(int, found);
        Fixture f;
        f.start();
        prepare(f, text, selStart, selLength);
        f.boxes.inputAnswers = {target};
        // Ctrl+F is the item's shortcut.
        QTest::keyClick(&f.view(), Qt::Key_F, Qt::ControlModifier);
        // The prompt is checked before the branch because it is the same whether or not the target
        // is found. The default is empty, as no earlier target exists.
        QCOMPARE(f.boxes.inputs.size(), 1);
        QCOMPARE(f.boxes.inputs[0].prompt, prompt());
        QCOMPARE(f.boxes.inputs[0].title, QStringLiteral("     Find Text"));
        QCOMPARE(f.boxes.inputs[0].defaultText, QString());
        if (found < 0) {
            expectCompleted(f);
            return;
        }
        QVERIFY(f.boxes.messages.isEmpty());
        expectSelection(f, found, int(target.size()));
        // The selection keeps the case of the text, "ABC" for a typed "abc", so the two are equal
        // only once folded.
        QCOMPARE(f.view().selText().toCaseFolded(), target.toCaseFolded());
        QCOMPARE(f.parts().find().target(), target);
        QCOMPARE(f.parts().find().entry(), target);
    }

    // In "aaaa" the first match takes 0 and 1, so the next search starts at 2 and skips the
    // overlapping match at 1. The third starts at 4, the end of the text, and completes.
    void findNextNeverOverlaps()
    {
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("aaaa"), 0);
        f.boxes.inputAnswers = {QStringLiteral("aa")};
        f.parts().menu().findAction->trigger();
        expectSelection(f, 0, 2);
        // F3 is Find Next's shortcut; it never asks.
        QTest::keyClick(&f.view(), Qt::Key_F3);
        expectSelection(f, 2, 2);
        QVERIFY(f.boxes.messages.isEmpty());
        f.parts().menu().findNextAction->trigger();
        expectCompleted(f);
        // Still the one prompt of the first Find: neither the key nor the menu item asked again.
        QCOMPARE(f.boxes.inputs.size(), 1);
        QVERIFY(!f.parts().find().isFindingNext());
    }

    void findNextStartsWhereverTheSelectionIs()
    {
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("ab ab ab ab"), 0);
        f.boxes.inputAnswers = {QStringLiteral("AB")};
        f.parts().menu().findAction->trigger();
        expectSelection(f, 0, 2);
        // Matches lie at 0, 3, 6 and 9. From 7 the next is 9; a search that went on from the last
        // match would select 3.
        f.view().setSelStart(7);
        f.parts().menu().findNextAction->trigger();
        expectSelection(f, 9, 2);
    }

    void findNextBeforeAnyFindDoesNothing()
    {
        Fixture f;
        f.start();
        // The one-character selection is a marker: a command that searched or reset the caret
        // would move it.
        prepare(f, QStringLiteral("abc abc"), 2, 1);
        f.parts().menu().findNextAction->trigger();
        QVERIFY(f.boxes.inputs.isEmpty());
        QVERIFY(f.boxes.messages.isEmpty());
        expectSelection(f, 2, 1);
        QVERIFY(!f.parts().find().isFindingNext());
    }

    void cancelKeepsTheTargetAsDefault()
    {
        Fixture f;
        f.start();
        prepare(f, QStringLiteral("abc abc abc"), 0);
        // The null string plays the part of Cancel for the second prompt.
        f.boxes.inputAnswers = {QStringLiteral("abc"), QString()};
        f.parts().menu().findAction->trigger();
        expectSelection(f, 0, 3);
        f.parts().menu().findAction->trigger(); // cancelled
        QCOMPARE(f.boxes.inputs[1].defaultText, QStringLiteral("abc"));
        expectSelection(f, 0, 3);
        // Cancel clears the entry, which idles Find Next, but keeps the target, which fills the
        // next prompt.
        QCOMPARE(f.parts().find().entry(), QString());
        QCOMPARE(f.parts().find().target(), QStringLiteral("abc"));
        // Idle: Find Next does nothing.
        f.parts().menu().findNextAction->trigger();
        expectSelection(f, 0, 3);
        QVERIFY(f.boxes.messages.isEmpty());
        f.boxes.inputAnswers = {QStringLiteral("abc")};
        f.parts().menu().findAction->trigger();
        QCOMPARE(f.boxes.inputs[2].defaultText, QStringLiteral("abc"));
        // Cancel left the selection at 0 to 2, so this search starts at 3 and finds the second
        // match at 4.
        expectSelection(f, 4, 3);
    }

    void afterCompletedSearchStartsAtTheTop()
    {
        Fixture f;
        f.start();
        // The caret at 5 is past the only match, so the first search completes without finding it.
        prepare(f, QStringLiteral("abc xyz"), 5);
        f.boxes.inputAnswers = {QStringLiteral("abc")};
        f.parts().menu().findAction->trigger();
        expectCompleted(f);
        f.parts().menu().findNextAction->trigger(); // Idle again
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.inputs.size(), 1);
        f.boxes.inputAnswers = {QStringLiteral("abc")};
        f.parts().menu().findAction->trigger();
        // Unlike after Cancel, the target is gone too, so the prompt opens empty; the search from
        // 0 then finds the match missed before.
        QCOMPARE(f.boxes.inputs[1].defaultText, QString());
        expectSelection(f, 0, 3);
    }

    void searchesTheActiveView()
    {
        Fixture f;
        // Must be written before start(), which picks the active view from it; here that is the
        // view at index 1.
        f.writeSettings({QStringLiteral("WordWrap=-1")});
        f.start();
        QCOMPARE(f.parts().views().activeIndex(), 1);
        prepare(f, QStringLiteral("wrapped text"), 0);
        f.boxes.inputAnswers = {QStringLiteral("TEXT")};
        f.parts().menu().findAction->trigger();
        expectSelection(f, 8, 4);
    }
};

QTEST_MAIN(FindTest)
#include "tst_find.moc"
