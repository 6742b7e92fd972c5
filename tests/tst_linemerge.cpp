/*
 * Checks splitting text into lines, merging two edited texts against their common base, and
 * counting the lines by which two texts differ. Qt Test runs each slot once per row of its "_data"
 * partner, and QFETCH picks the values up by column name. Rows hold hand-made edge cases, while
 * the last slot builds random texts along with the result it expects. Where both sides change the
 * same place differently, the expected text keeps ours and the merge reports itself as not clean.
 */
#include "store/linemerge.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Lines written one per character, "|" standing for CR LF, to keep the table
// readable: "a|b" is "a\r\nb".
QString text(const char *shorthand)
{
    // Every "|" is replaced, so a row that needs a real "|", or a CR or LF alone, has to spell out
    // its string instead.
    return QString::fromLatin1(shorthand).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

} // namespace

class LineMergeTest : public QObject {
    Q_OBJECT
private slots:
    void splitsAtCrLfOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Empty text is one empty line, not an empty list.
        QTest::newRow("empty") << QString() << QStringList{QString()};
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        // The break separates lines rather than ending them, so a final CR LF leaves an empty last
        // line.
        QTest::newRow("ends with crlf") << QStringLiteral("a\r\n") << QStringList{"a", ""};
        QTest::newRow("lone cr and lf stay") << QStringLiteral("a\rb\nc\r\nd") << QStringList{"a\rb\nc", "d"};
        QTest::newRow("lf cr is no break") << QStringLiteral("a\n\rb") << QStringList{"a\n\rb"};
        // The first CR is followed by another CR, so it belongs to the line; only the second one
        // pairs with the LF.
        QTest::newRow("cr before a pair") << QStringLiteral("a\r\r\nb") << QStringList{"a\r", "b"};
    }
    void splitsAtCrLfOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(LineMerge::lines(text), lines);
        // Joining must give back the exact input, which proves that the split drops or changes no
        // character.
        QCOMPARE(LineMerge::lines(text).join(QStringLiteral("\r\n")), text);
    }

    void merges_data()
    {
        // Rows must stream their values in this column order. The first four are all strings, so
        // swapping two of them would still compile and run.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<bool>("clean");
        QTest::newRow("nothing changed") << text("a|b") << text("a|b") << text("a|b") << text("a|b") << true;
        QTest::newRow("theirs only") << text("a|b|c") << text("a|B|c") << text("a|b|c") << text("a|B|c")
                                     << true;
        QTest::newRow("ours only") << text("a|b|c") << text("a|b|c") << text("a|b|C") << text("a|b|C")
                                   << true;
        QTest::newRow("far apart") << text("a|b|c|d|e") << text("A|b|c|d|e") << text("a|b|c|d|E")
                                   << text("A|b|c|d|E") << true;
        // Changes to neighbouring lines touch but don't overlap, so no untouched line is needed
        // between them.
        QTest::newRow("next lines") << text("a|b|c") << text("A|b|c") << text("a|B|c") << text("A|B|c")
                                    << true;
        // Both sides insert after "a" and nothing tells which comes first, so this is a conflict:
        // "o" stays and "t" is dropped.
        QTest::newRow("both append") << text("a") << text("a|t") << text("a|o") << text("a|o") << false;
        QTest::newRow("one appends, one edits first")
            << text("a|b") << text("a|b|t") << text("A|b") << text("A|b|t") << true;
        QTest::newRow("insertions at two places")
            << text("a|b|c") << text("t|a|b|c") << text("a|b|c|o") << text("t|a|b|c|o") << true;
        QTest::newRow("same change agrees")
            << text("a|b|c") << text("a|X|c") << text("a|X|c") << text("a|X|c") << true;
        // An identical insertion on both sides goes in once, not twice.
        QTest::newRow("same insertion agrees")
            << text("a|c") << text("a|b|c") << text("a|b|c") << text("a|b|c") << true;
        QTest::newRow("same line two ways")
            << text("a|b|c") << text("a|T|c") << text("a|O|c") << text("a|O|c") << false;
        QTest::newRow("edit and removal of one line")
            << text("a|b|c") << text("a|c") << text("a|B|c") << text("a|B|c") << false;
        QTest::newRow("removed on both sides")
            << text("a|b|c") << text("a|c") << text("a|c") << text("a|c") << true;
        // Theirs replaces "b|c" as a block, and "o" falls between those two lines, so ours is kept
        // for the whole block.
        QTest::newRow("insertion inside their replacement")
            << text("a|b|c|d") << text("a|X|d") << text("a|b|o|c|d") << text("a|b|o|c|d") << false;
        QTest::newRow("insertion before their replacement")
            << text("a|b|c") << text("a|B|c") << text("o|a|b|c") << text("o|a|B|c") << true;
        // A conflict costs theirs only the place in dispute: "X" loses to "Y", but "T" is still
        // merged. One such place is enough to make the whole result not clean.
        QTest::newRow("overlap keeps the rest of theirs")
            << text("a|b|c|d|e") << text("T|b|X|d|e") << text("a|b|Y|d|e") << text("T|b|Y|d|e") << false;
        QTest::newRow("everything theirs")
            << text("a|b") << text("x|y|z") << text("a|b") << text("x|y|z") << true;
        QTest::newRow("emptied on one side") << text("a|b") << QString() << text("a|b") << QString() << true;
        // The empty base counts as one empty line, which each side replaces differently.
        QTest::newRow("from nothing, both") << QString() << text("t") << text("o") << text("o") << false;
    }
    void merges()
    {
        QFETCH(QString, base);
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        QFETCH(QString, merged);
        QFETCH(bool, clean);
        const LineMerge::Result result = LineMerge::merge(base, theirs, ours);
        QCOMPARE(result.text, merged);
        QCOMPARE(result.clean, clean);
    }

    void countsTheLinesAChangeTouches_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("equal") << text("a|b") << text("a|b") << 0;
        // A changed line counts as one removed and one added, hence 2.
        QTest::newRow("one line changed") << text("a|b|c") << text("a|X|c") << 2;
        QTest::newRow("one line added") << text("a|c") << text("a|b|c") << 1;
        QTest::newRow("all different") << text("a|b") << text("c|d|e") << 5;
        // One line, "a\nb", goes and two, "a" and "b", come: 1 + 2 = 3.
        QTest::newRow("lone lf is inside a line") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb") << 3;
    }
    void countsTheLinesAChangeTouches()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(LineMerge::distance(a, b), distance);
        QCOMPARE(LineMerge::distance(b, a), distance);
    }

    // A lone CR or LF is part of its line: a change to it is a change of
    // that line, and the merged text keeps it byte for byte.
    void loneBreaksStayInTheirLines()
    {
        const QString base = QStringLiteral("one\rtwo\r\nthree\nfour\r\nfive");
        const QString theirs = QStringLiteral("one\rtwo\r\nthree\nfour\r\nfive\r\nsix");
        const QString ours = QStringLiteral("ONE\rtwo\r\nthree\nfour\r\nfive");
        const LineMerge::Result result = LineMerge::merge(base, theirs, ours);
        QVERIFY(result.clean);
        QCOMPARE(result.text, QStringLiteral("ONE\rtwo\r\nthree\nfour\r\nfive\r\nsix"));

        // Theirs edits after the lone CR and ours before it, yet both edits hit the same first
        // line, so they conflict.
        const LineMerge::Result both
            = LineMerge::merge(base, QStringLiteral("one\r2\r\nthree\nfour\r\nfive"), ours);
        QVERIFY(!both.clean);
        QCOMPARE(both.text, ours);
    }

    // Random texts with edits on each side in places at least one untouched
    // line apart: the merge is clean and holds both sides' edits (lines
    // unique, so that where an edit belongs is never in doubt). With repeated
    // lines too, one side unchanged gives the other side exactly.
    void randomSeparatedEditsMergeCleanly()
    {
        // The fixed seed repeats the same texts on every run, so the round number in a failure
        // message is enough to find it again.
        QRandomGenerator random(25);
        for (int round = 0; round < 300; ++round) {
            const int count = 4 + int(random.bounded(40));
            QStringList base, repeating;
            for (int i = 0; i < count; ++i) {
                base << QStringLiteral("l%1").arg(i);
                repeating << QString::number(random.bounded(4));
            }
            QStringList theirs, ours, expected;
            for (int i = 0; i < count; ++i) {
                // Every third line is left alone, so edits never touch.
                const int what = i % 3 == 2 ? 0 : int(random.bounded(5));
                const QString line = base[i];
                const bool mine = i % 6 < 3;
                QStringList changed;
                switch (what) {
                case 0:
                case 1: changed = {line}; break;
                case 2: changed = {QStringLiteral("e%1").arg(i)}; break;
                case 3: changed = {}; break;
                default: changed = {line, QStringLiteral("n%1").arg(i)};
                }
                (mine ? ours : theirs) << changed;
                (mine ? theirs : ours) << line;
                // The other side still has the base line here, so the edited form is what the
                // merge must hold.
                expected << changed;
            }
            const QString b = base.join(QStringLiteral("\r\n"));
            const QString t = theirs.join(QStringLiteral("\r\n"));
            const QString o = ours.join(QStringLiteral("\r\n"));
            const LineMerge::Result result = LineMerge::merge(b, t, o);
            QVERIFY2(result.clean, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(LineMerge::lines(result.text), expected);

            // These lines are bare digits and share none with t or o, so each merge below has to
            // replace the entire text.
            const QString r = repeating.join(QStringLiteral("\r\n"));
            QCOMPARE(LineMerge::merge(r, t, r).text, t);
            QCOMPARE(LineMerge::merge(r, r, o).text, o);
            QCOMPARE(LineMerge::merge(r, t, t).text, t);
            QCOMPARE(LineMerge::merge(o, o, r).text, r);
        }
    }
};

// The class is declared in a .cpp file, so its moc output is included right after; without it the
// program would not link.
QTEST_MAIN(LineMergeTest)
#include "tst_linemerge.moc"
