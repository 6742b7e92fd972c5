#include "platform/platformerror.h"
#include "platform/textview.h"
#include "store/datafile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QtTest>

Q_DECLARE_METATYPE(DataFile::Encoding)

class TextViewTest : public QObject {
    Q_OBJECT
private slots:
    void keepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("crlf lines") << QStringLiteral("one\r\ntwo\r\n\r\nthree");
        QTest::newRow("lone cr") << QStringLiteral("a\rb");
        QTest::newRow("lone lf") << QStringLiteral("a\nb\n");
        QTest::newRow("lf cr is two lone breaks") << QStringLiteral("a\n\rb");
        QTest::newRow("mixed") << QStringLiteral("a\r\n\r\rb\n\r\nc\r");
        QTest::newRow("no-break space and tab") << QStringLiteral("a\u00A0b\tc");
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c");
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("x") + QChar(0);
        QTest::newRow("frame marks") << QStringLiteral("\uFDD0a\uFDD1");
        QTest::newRow("signs typed as they are") << QStringLiteral("\u240D\u240A\u00B6");
        QTest::newRow("empty") << QString();
        QTest::newRow("ends in crlf") << QStringLiteral("x\r\n");
    }
    void keepsEveryCharacter()
    {
        QFETCH(QString, text);
        TextView view(0, false);
        view.setText(text);
        QCOMPARE(view.text(), text);
        QCOMPARE(view.textLength(), int(text.size()));
    }

    void selectionCountsCrLfAsTwo()
    {
        TextView view(0, false);
        view.setText(QStringLiteral("ab\r\ncd\r\nef"));
        view.setSelStart(4);
        view.setSelLength(4);
        QCOMPARE(view.selStart(), 4);
        QCOMPARE(view.selLength(), 4);
        QCOMPARE(view.selText(), QStringLiteral("cd\r\n"));
        view.setSelStart(0);
        view.setSelLength(33000); // capped at the end
        QCOMPARE(view.selLength(), 10);
        QVERIFY(view.lineBreakAt(2));
        QVERIFY(!view.lineBreakAt(3));
        QVERIFY(!view.lineBreakAt(1));
        // A selection that would end between CR and LF takes the whole pair.
        view.setSelStart(0);
        view.setSelLength(3);
        QCOMPARE(view.selText(), QStringLiteral("ab\r\n"));
    }

    void assignmentClearsTheUndoHistory()
    {
        TextView view(0, false);
        view.setText(QStringLiteral("stale"));
        view.setText(QStringLiteral("current"));
        QVERIFY(!view.document()->isUndoAvailable());
        QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(view.text(), QStringLiteral("current"));
        QTest::keyClicks(&view, QStringLiteral("ab"));
        QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(view.text() != QStringLiteral("abcurrent"));
    }

    void storedSizeFollowsEveryEdit_data()
    {
        QTest::addColumn<DataFile::Encoding>("encoding");
        QTest::addColumn<QString>("text");
        const QString beyond = QStringLiteral("ab\r\n\u00E9\u20AC\r\n\U0001F600 lone\rcr\nlf \u2029 end");
        const QString latin1 = QStringLiteral("ab\r\n\u00E9\u20AC\r\n\u00FC\u00DF lone\rcr\nlf \u0081 end");
        QTest::newRow("utf-8") << DataFile::Encoding::Utf8 << beyond;
        QTest::newRow("windows-1252, every character fits") << DataFile::Encoding::Windows1252 << latin1;
        QTest::newRow("windows-1252, one does not") << DataFile::Encoding::Windows1252 << beyond;
    }
    void storedSizeFollowsEveryEdit()
    {
        QFETCH(DataFile::Encoding, encoding);
        QFETCH(QString, text);
        TextView view(0, false);
        // Always the size of the bytes the data file would receive.
        auto check = [&](const char *what) {
            QVERIFY2(view.storedSize() == DataFile::encode(view.text(), encoding).size(), what);
        };
        view.setText(text);
        QCOMPARE(view.storedSize(), view.text().toUtf8().size()); // UTF-8 until told otherwise
        view.setLineSizer(DataFile::lineSizer(encoding));
        check("measured again in the file's encoding");
        check("assigned");
        QTextCursor c = view.textCursor();
        c.setPosition(1);
        c.insertText(QStringLiteral("\u00DF"));
        check("typed in the first line");
        c.insertBlock();
        check("line split");
        c.setPosition(0);
        c.setPosition(8, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        check("lines merged");
        c.insertText(QStringLiteral("x\ny\u2028z"));
        check("pasted lines");
        view.setSelStart(view.textLength());
        view.setSelText(QStringLiteral("\r\n\u20AC\r"));
        check("selection replaced with marks");
        view.undo();
        check("undone");
        view.undo();
        check("undone twice");
        view.redo();
        check("redone");
        view.setText(QString());
        QCOMPARE(view.storedSize(), 0);
        view.setText(QStringLiteral("\r\n\r\n"));
        QCOMPARE(view.storedSize(), 4);
    }

    void enterAlwaysMakesCrLf()
    {
        TextView view(0, false);
        view.setText(QStringLiteral("abcd"));
        view.setSelStart(2);
        QTest::keyClick(&view, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(view.text(), QStringLiteral("ab\r\n\r\ncd"));
    }

    void clipboardKeepsEveryCharacter()
    {
        TextView view(0, false);
        view.setText(QStringLiteral("a\rb\u2029c\r\nd|"));
        view.setSelStart(0);
        view.setSelLength(8);
        view.cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\rb\u2029c\r\nd"));
        view.setSelStart(1);
        view.paste();
        QCOMPARE(view.text(), QStringLiteral("|a\rb\u2029c\r\nd"));
    }

    void pastedLinesOfOtherProgramsBecomeLines()
    {
        TextView view(0, false);
        view.setText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\r\nz\rw"));
        view.paste();
        QCOMPARE(view.text(), QStringLiteral("x\r\ny\r\nz\r\nw"));
    }

    void changeEventOnEveryTextChange()
    {
        TextView view(1, true);
        QSignalSpy spy(&view, &TextView::changed);
        view.setText(QStringLiteral("x"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        view.setFontSize(20);
        view.setBackColor(0x00FF00);
        QCOMPARE(spy.count(), 1);
    }

    void refusesBadValues_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("size 0") << 0;
        QTest::newRow("negative size") << 1;
        QTest::newRow("huge size") << 2;
        QTest::newRow("empty font name") << 3;
        QTest::newRow("negative colour") << 4;
        QTest::newRow("colour past white") << 5;
    }
    void refusesBadValues()
    {
        QFETCH(int, which);
        TextView view(0, false);
        view.setFontSize(12);
        const QFont before = view.font();
        try {
            switch (which) {
            case 0: view.setFontSize(0); break;
            case 1: view.setFontSize(-3); break;
            case 2: view.setFontSize(1e9f); break;
            case 3: view.setFontName(QString()); break;
            case 4: view.setBackColor(-1); break;
            case 5: view.setForeColor(0x1000000); break;
            }
            QFAIL("no error raised");
        } catch (const PlatformError &e) {
            QCOMPARE(e.description(), QStringLiteral("Invalid property value"));
        }
        QCOMPARE(view.font(), before);
    }

    void fontAndColoursRoundTrip()
    {
        TextView view(0, false);
        view.setFontName(QStringLiteral("DejaVu Sans"));
        view.setFontSize(9.75f);
        view.setFontBold(true);
        view.setFontItalic(true);
        view.setForeColor(8454143);
        view.setBackColor(16776960);
        QCOMPARE(view.fontName(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(view.fontSize(), 9.75f);
        QVERIFY(view.fontBold());
        QVERIFY(view.fontItalic());
        QCOMPARE(view.foreColor(), 8454143);
        QCOMPARE(view.backColor(), 16776960);
        // The size used may be the nearest the screen can show, and it stays
        // put when given back (no drift from start to start).
        view.setFontSize(7.8f);
        const float used = view.fontSize();
        QVERIFY(qAbs(used - 7.8f) <= 0.5f);
        view.setFontSize(used);
        QCOMPARE(view.fontSize(), used);
    }
};

QTEST_MAIN(TextViewTest)
#include "tst_textview.moc"
