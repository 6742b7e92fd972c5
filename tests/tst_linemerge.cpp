#include "store/linemerge.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Lines written one per character, "|" standing for CR LF, to keep the table
// readable: "a|b" is "a\r\nb".
QString text(const char *shorthand)
{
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
        QTest::newRow("empty") << QString() << QStringList{QString()};
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("ends with crlf") << QStringLiteral("a\r\n") << QStringList{"a", ""};
        QTest::newRow("lone cr and lf stay") << QStringLiteral("a\rb\nc\r\nd") << QStringList{"a\rb\nc", "d"};
        QTest::newRow("lf cr is no break") << QStringLiteral("a\n\rb") << QStringList{"a\n\rb"};
        QTest::newRow("cr before a pair") << QStringLiteral("a\r\r\nb") << QStringList{"a\r", "b"};
    }
    void splitsAtCrLfOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(LineMerge::lines(text), lines);
        QCOMPARE(LineMerge::lines(text).join(QStringLiteral("\r\n")), text);
    }

    void merges_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<int>("bothKept");
        QTest::newRow("nothing changed") << text("a|b") << text("a|b") << text("a|b") << text("a|b") << 0;
        QTest::newRow("theirs only") << text("a|b|c") << text("a|B|c") << text("a|b|c") << text("a|B|c") << 0;
        QTest::newRow("ours only") << text("a|b|c") << text("a|b|c") << text("a|b|C") << text("a|b|C") << 0;
        QTest::newRow("far apart") << text("a|b|c|d|e") << text("A|b|c|d|e") << text("a|b|c|d|E")
                                   << text("A|b|c|d|E") << 0;
        QTest::newRow("next lines") << text("a|b|c") << text("A|b|c") << text("a|B|c") << text("A|B|c") << 0;
        QTest::newRow("both append") << text("a") << text("a|t") << text("a|o") << text("a|o|t") << 0;
        QTest::newRow("one appends, one edits first")
            << text("a|b") << text("a|b|t") << text("A|b") << text("A|b|t") << 0;
        QTest::newRow("insertions at two places")
            << text("a|b|c") << text("t|a|b|c") << text("a|b|c|o") << text("t|a|b|c|o") << 0;
        QTest::newRow("same change agrees")
            << text("a|b|c") << text("a|X|c") << text("a|X|c") << text("a|X|c") << 0;
        QTest::newRow("same insertion agrees")
            << text("a|c") << text("a|b|c") << text("a|b|c") << text("a|b|c") << 0;
        QTest::newRow("same line two ways")
            << text("a|b|c") << text("a|T|c") << text("a|O|c") << text("a|O|T|c") << 1;
        QTest::newRow("edit and removal of one line")
            << text("a|b|c") << text("a|c") << text("a|B|c") << text("a|B|c") << 1;
        QTest::newRow("removed on both sides")
            << text("a|b|c") << text("a|c") << text("a|c") << text("a|c") << 0;
        QTest::newRow("insertion inside their replacement")
            << text("a|b|c|d") << text("a|X|d") << text("a|b|o|c|d") << text("a|b|o|c|X|d") << 1;
        QTest::newRow("insertion before their replacement")
            << text("a|b|c") << text("a|B|c") << text("o|a|b|c") << text("o|a|B|c") << 0;
        QTest::newRow("overlap keeps the rest of theirs")
            << text("a|b|c|d|e") << text("T|b|X|d|e") << text("a|b|Y|d|e") << text("T|b|Y|X|d|e") << 1;
        QTest::newRow("everything theirs")
            << text("a|b") << text("x|y|z") << text("a|b") << text("x|y|z") << 0;
        QTest::newRow("emptied on one side") << text("a|b") << QString() << text("a|b") << QString() << 0;
        // A line all three hold stays where one side removes one of two
        // equal lines and the other replaces the line beside them.
        QTest::newRow("repeated line beside a replacement")
            << text("buy milk|buy milk|eggs") << text("bread|buy milk|eggs") << text("buy milk|eggs")
            << text("bread|buy milk|eggs") << 1;
        QTest::newRow("blank line removed on both, a line added on one")
            << text("a||b") << text("a|c|b") << text("a|b") << text("a|c|b") << 0;
        QTest::newRow("both write into an empty last line")
            << text("a|") << text("a|t") << text("a|o") << text("a|o|t") << 0;
        QTest::newRow("words of one line")
            << text("buy milk and eggs") << text("buy oat milk and eggs") << text("buy milk and brown eggs")
            << text("buy oat milk and brown eggs") << 0;
        QTest::newRow("both insert words at one place")
            << text("buy milk") << text("buy soy milk") << text("buy oat milk") << text("buy oat soy milk")
            << 0;
        QTest::newRow("same word two ways") << text("a|buy milk|c") << text("a|buy cream|c")
                                            << text("a|buy juice|c") << text("a|buy juice|buy cream|c") << 1;
        QTest::newRow("words glued where both insert")
            << text("buy") << text("buyer") << text("buys") << text("buys|buyer") << 1;
        QTest::newRow("a word all three hold")
            << text("x x y") << text("z x y") << text("x y") << text("x y|z x y") << 1;
        QTest::newRow("from nothing, both") << QString() << text("t") << text("o") << text("o|t") << 0;
    }
    void merges()
    {
        QFETCH(QString, base);
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        QFETCH(QString, merged);
        QFETCH(int, bothKept);
        const LineMerge::Result result = LineMerge::merge(base, theirs, ours);
        QCOMPARE(result.text, merged);
        QCOMPARE(result.bothKept, bothKept);
        QCOMPARE(result.clean, bothKept == 0);
    }

    void countsTheLinesAChangeTouches_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("equal") << text("a|b") << text("a|b") << 0;
        QTest::newRow("one line changed") << text("a|b|c") << text("a|X|c") << 2;
        QTest::newRow("one line added") << text("a|c") << text("a|b|c") << 1;
        QTest::newRow("all different") << text("a|b") << text("c|d|e") << 5;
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

        // A lone CR is a blank between words.
        const LineMerge::Result words
            = LineMerge::merge(base, QStringLiteral("one\r2\r\nthree\nfour\r\nfive"), ours);
        QVERIFY(words.clean);
        QCOMPARE(words.text, QStringLiteral("ONE\r2\r\nthree\nfour\r\nfive"));
        const LineMerge::Result both
            = LineMerge::merge(base, QStringLiteral("1\rtwo\r\nthree\nfour\r\nfive"), ours);
        QCOMPARE(both.bothKept, 1);
        QCOMPARE(both.text, QStringLiteral("ONE\rtwo\r\n1\rtwo\r\nthree\nfour\r\nfive"));
    }

    // Random texts with edits on each side in places at least one untouched
    // line apart: the merge is clean and holds both sides' edits (lines
    // unique, so that where an edit belongs is never in doubt). With repeated
    // lines too, one side unchanged gives the other side exactly.
    void randomSeparatedEditsMergeCleanly()
    {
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
                expected << changed;
            }
            const QString b = base.join(QStringLiteral("\r\n"));
            const QString t = theirs.join(QStringLiteral("\r\n"));
            const QString o = ours.join(QStringLiteral("\r\n"));
            const LineMerge::Result result = LineMerge::merge(b, t, o);
            QVERIFY2(result.clean, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(LineMerge::lines(result.text), expected);

            const QString r = repeating.join(QStringLiteral("\r\n"));
            QCOMPARE(LineMerge::merge(r, t, r).text, t);
            QCOMPARE(LineMerge::merge(r, r, o).text, o);
            QCOMPARE(LineMerge::merge(r, t, t).text, t);
            QCOMPARE(LineMerge::merge(o, o, r).text, r);
        }
    }
};

QTEST_MAIN(LineMergeTest)
#include "tst_linemerge.moc"
