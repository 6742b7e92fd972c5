/*
 * Checks that CrLfText carries text with CR LF line ends through a QTextDocument without loss. The
 * first test inserts text, compares what the document's blocks show, then reads the same text
 * back. The second compares positions in the two forms, which drift apart by one at each line
 * break, since a pair takes two positions in the text and one in the document.
 */
#include "widgets/crlftext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

// The text form over a bare document, with no view around it.
class CrLfTextTest : public QObject {
    Q_OBJECT
private slots:
    void showsSignsForWhatTheDocumentCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // the document's characters, block breaks as LF
        QTest::newRow("crlf is a line") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("lone cr") << QStringLiteral("a\rb") << QStringLiteral("a\u240Db");
        QTest::newRow("lone lf") << QStringLiteral("a\nb") << QStringLiteral("a\u240Ab");
        QTest::newRow("lf cr is no pair") << QStringLiteral("a\n\rb") << QStringLiteral("a\u240A\u240Db");
        // The first CR has no LF right after it and becomes a sign; the second forms the pair that
        // ends the block.
        QTest::newRow("cr before a pair") << QStringLiteral("\r\r\n") << QStringLiteral("\u240D\n");
        // QTextDocument uses this character as its own block separator, so left as it is it would
        // split the line.
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << QStringLiteral("a\u00B6b");
        QTest::newRow("frame marks") << QStringLiteral("\uFDD0\uFDD1") << QStringLiteral("\uFFFD\uFFFD");
        QTest::newRow("line separator stays") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
        // The same characters also stand in for others, so reading back has to tell a typed sign
        // from a substituted one.
        QTest::newRow("a sign typed as itself")
            << QStringLiteral("\u240D\u00B6") << QStringLiteral("\u240D\u00B6");
    }
    void showsSignsForWhatTheDocumentCannotHold()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QTextDocument document;
        CrLfText form(document);
        QTextCursor cursor(&document);
        CrLfText::insert(cursor, text);
        QStringList blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        QCOMPARE(blocks.join(QLatin1Char('\n')), shown);
        QCOMPARE(form.text(), text);
        // Counted in text form: "a\r\nb" is 4 long, though its blocks joined by LF give 3.
        QCOMPARE(form.length(), int(text.size()));
    }

    void mapsPositions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position"); // in text form
        QTest::addColumn<int>("down"); // document position, rounded down
        QTest::addColumn<int>("up"); // rounded up
        QTest::addColumn<bool>("lineBreak");
        QTest::addColumn<int>("characterLength");
        QTest::addColumn<int>("back"); // the text position of the document position rounded down
        const QString lines = QStringLiteral("ab\r\ncd");
        QTest::newRow("start") << lines << 0 << 0 << 0 << false << 1 << 0;
        QTest::newRow("at cr of a pair") << lines << 2 << 2 << 2 << true << 2 << 2;
        // No document position lies inside the pair: rounding down gives 2, the end of "ab", and
        // up gives 3, the start of "cd".
        QTest::newRow("between cr and lf") << lines << 3 << 2 << 3 << false << 1 << 2;
        QTest::newRow("start of second line") << lines << 4 << 3 << 3 << false << 1 << 4;
        QTest::newRow("end") << lines << 6 << 5 << 5 << false << 0 << 6;
        QTest::newRow("beyond the end") << lines << 9 << 5 << 5 << false << 0 << 6;
        // The position is clamped to 0, but the character length is 0, not the 1 found at the real
        // start.
        QTest::newRow("before the start") << lines << -1 << 0 << 0 << false << 0 << 0;
        QTest::newRow("lone cr is one character") << QStringLiteral("a\rb") << 1 << 1 << 1 << false << 1 << 1;
        QTest::newRow("between cr and lf at the end")
            << QStringLiteral("ab\r\n") << 3 << 2 << 3 << false << 1 << 2;
        QTest::newRow("second pair") << QStringLiteral("\r\n\r\nx") << 2 << 1 << 1 << true << 2 << 2;
        QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600x") << 0 << 0 << 0 << false << 2 << 0;
        // The letter and its accent are two code units but one character to the user, so the
        // length is 2.
        QTest::newRow("combining mark") << QStringLiteral("e\u0301x") << 0 << 0 << 0 << false << 2 << 0;
    }
    void mapsPositions()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, down);
        QFETCH(int, up);
        QFETCH(bool, lineBreak);
        QFETCH(int, characterLength);
        QFETCH(int, back);
        QTextDocument document;
        CrLfText form(document);
        QTextCursor cursor(&document);
        CrLfText::insert(cursor, text);
        QCOMPARE(form.toDocumentPosition(position, false), down);
        QCOMPARE(form.toDocumentPosition(position, true), up);
        QCOMPARE(form.lineBreakAt(position), lineBreak);
        QCOMPARE(form.characterLengthAt(position), characterLength);
        // This starts from the rounded position, so text position 3 in "ab\r\ncd" comes back as 2.
        QCOMPARE(form.toTextPosition(down), back);
    }
};

QTEST_MAIN(CrLfTextTest)
#include "tst_crlftext.moc"
