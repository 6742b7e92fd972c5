/*
 * Exercises a text view built on QPlainTextEdit, and the caret-resting helper, through real
 * widgets, key clicks and the clipboard. QtTest runs each private slot as a test; a slot whose
 * name ends in _data fills a table, and its partner fetches one row per run. Tests build their own
 * widgets on the stack, so what they share is application-wide: the clipboard, the style and the
 * cursor flash time. Where scrolling or painting matters, the widget is shown and exposed first,
 * then settle() drains the event queue before anything is measured.
 */
#include "store/datafile.h"
#include "values/platformerror.h"
#include "widgets/caretrest.h"
#include "widgets/textview.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest>

// Lets the enum travel as a test data column, which addColumn and QFETCH need. The macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(TextEncoding::Encoding)

namespace {

// Counts the paint events one widget receives.
class PaintCounter : public QObject {
public:
    // The counter is not parented to the widget. Qt drops an event filter when the filter object
    // is destroyed, so a counter on the stack simply stops counting at the end of its scope.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the watched widget still paints as it would
        // without the counter.
        return false;
    }
};

// Scroll bars that show only while there is something to scroll.
class TransientBarsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *data) const override
    {
        // Only this one hint is overridden; all others go to the proxied style, so sizes and
        // drawing stay those of the real style.
        if (hint == SH_ScrollBar_Transient)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Delivers what is queued: the scroll area's own follow-ups to a change and
// the painting they ask for.
void settle()
{
    // One round is not enough, because handling an event can post another: a text change may lead
    // to a new scroll range, that to an update request, and that to a paint. Three rounds let such
    // a chain run out before a test reads counts or scroll values.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// 60 short lines and, as line 30, one much wider than the view.
QString linesWithOneWide()
{
    QStringList lines(60, QStringLiteral("short line"));
    lines[30] = QString(300, QLatin1Char('w'));
    return lines.join(QStringLiteral("\r\n"));
}

// Where a layout breaks its lines and puts the caret before each character.
struct LayoutShape {
    // Both lists are compared exactly by the defaulted operator, so two views match only if they
    // break at the same characters and place the sampled carets at identical x values.
    QList<int> lineStarts;
    QList<qreal> caretX;
    bool operator==(const LayoutShape &) const = default;
};

// Describes the first block only, so the text under test must be a single paragraph. The view may
// be laid out lazily, hence the forced layout before the lines are read.
LayoutShape shapeOf(const TextView &view)
{
    const QTextBlock block = view.document()->firstBlock();
    view.document()->documentLayout()->blockBoundingRect(block); // laid out if it is not
    const QTextLayout *layout = block.layout();
    LayoutShape shape;
    for (int i = 0; i < layout->lineCount(); ++i)
        shape.lineStarts << layout->lineAt(i).textStart();
    // Samples every seventh caret place. block.length() counts the block's own separator, so the
    // last position that can be reached is the end of the text, which still belongs to the last
    // line.
    for (int position = 0; position < block.length(); position += 7)
        shape.caretX << layout->lineForTextPosition(position).cursorToX(position);
    return shape;
}

} // namespace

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
        // QTextDocument's own plain text export turns a no-break space into an ordinary space, so
        // this row fails if text() merely relies on that export.
        QTest::newRow("no-break space and tab") << QStringLiteral("a\u00A0b\tc");
        // QTextDocument uses U+2029 as its block separator and exports both characters as line
        // feeds. Here they are content and must come back unchanged.
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c");
        // A NUL at each end shows that length is taken from the string and not from a terminator.
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("x") + QChar(0);
        // QTextDocument reserves these two code points for the borders of its frames, so typed
        // ones must not be mistaken for structure.
        QTest::newRow("frame marks") << QStringLiteral("\uFDD0a\uFDD1");
        // These characters only picture line breaks. They must come back as themselves and not be
        // read as a real CR or LF.
        QTest::newRow("signs typed as they are") << QStringLiteral("\u240D\u240A\u00B6");
        QTest::newRow("empty") << QString();
        QTest::newRow("ends in crlf") << QStringLiteral("x\r\n");
    }
    void keepsEveryCharacter()
    {
        QFETCH(QString, text);
        TextView view(TextView::Unwrapped);
        view.setText(text);
        QCOMPARE(view.text(), text);
        // The length is counted in UTF-16 units with CR and LF as two, the same measure as
        // QString::size().
        QCOMPARE(view.textLength(), int(text.size()));
    }

    void selectionCountsCrLfAsTwo()
    {
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("ab\r\ncd\r\nef"));
        // Offsets run a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9. Start 4 with length 4 therefore covers
        // "cd" and its whole line break.
        view.setSelStart(4);
        view.setSelLength(4);
        QCOMPARE(view.selStart(), 4);
        QCOMPARE(view.selLength(), 4);
        QCOMPARE(view.selText(), QStringLiteral("cd\r\n"));
        view.setSelStart(0);
        view.setSelLength(33000); // capped at the end
        // The text has 10 characters, so a request for 33000 from offset 0 is cut to 10 and raises
        // no error.
        QCOMPARE(view.selLength(), 10);
        // A break is reported at the offset of its CR only: true at 2, false at the LF in 3 and at
        // the "b" in 1.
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
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("stale"));
        view.setText(QStringLiteral("current"));
        QVERIFY(!view.document()->isUndoAvailable());
        // Alt+Backspace is the undo key here. With an empty history it must neither bring back
        // "stale" nor act as a plain Backspace.
        QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(view.text(), QStringLiteral("current"));
        QTest::keyClicks(&view, QStringLiteral("ab"));
        QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier);
        // Tests only that undo took something back. Whether the two typed letters go in one step
        // or two is left open.
        QVERIFY(view.text() != QStringLiteral("abcurrent"));
    }

    // Another version of the text comes in: only the stretch that differs
    // changes, so the caret and the selection keep their place in the lines
    // around it, and the view's undo takes the change back in one step.
    void replacementKeepsTheCaret_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newLength");
        // Offset 6 is the "w" of "two". The five characters of "new" and its CR LF go in above it,
        // so the selection moves to 11 and keeps its length of 2.
        QTest::newRow("lines added above") << "one\r\ntwo" << 6 << 2 << "new\r\none\r\ntwo" << 11 << 2;
        QTest::newRow("line changed below") << "one\r\ntwo" << 1 << 0 << "one\r\nTWO!" << 1 << 0;
        QTest::newRow("line removed above") << "x\r\none\r\ntwo" << 9 << 0 << "one\r\ntwo" << 6 << 0;
        // The caret stood at 7, inside the stretch that is removed. It lands where that stretch
        // was, at 6, the end of the shorter text.
        QTest::newRow("caret in the changed line") << "one\r\ntwo" << 7 << 0 << "one\r\nt" << 6 << 0;
        QTest::newRow("lone breaks kept") << "a\rb\r\nc" << 6 << 0 << "a\rb\nX\r\nc" << 8 << 0;
        // Compared character by character, the texts share "a" and CR at the front and LF and "b"
        // at the back, which would put the change between the CR and LF of one pair. The differing
        // stretch has to be widened to whole pairs. The caret at the end moves from 4 to 6.
        QTest::newRow("a pair never split") << "a\r\nb" << 4 << 0 << "a\rx\r\nb" << 6 << 0;
    }
    void replacementKeepsTheCaret()
    {
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, after);
        QFETCH(int, newStart);
        QFETCH(int, newLength);
        TextView view(TextView::Unwrapped);
        view.setText(before);
        view.setSelStart(selStart);
        view.setSelLength(selLength);
        QSignalSpy changed(&view, &TextView::contentChanged);
        view.replaceText(after);
        QCOMPARE(view.text(), after);
        QCOMPARE(view.selStart(), newStart);
        QCOMPARE(view.selLength(), newLength);
        QCOMPARE(changed.count(), 1);
        // Replacing the text with itself must emit no signal. It must also leave no undo step, or
        // the single undo below would not get back to the earlier text.
        view.replaceText(after);
        QCOMPARE(changed.count(), 1);
        view.undo();
        QCOMPARE(view.text(), before);
    }

    // The lines in sight stay in sight when lines come in above them.
    void replacementKeepsTheLinesInSight()
    {
        TextView view(TextView::Unwrapped);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        view.setText(lines.join(QStringLiteral("\r\n")));
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.verticalScrollBar()->setValue(100);
        settle();
        QCOMPARE(view.cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("line 100"));
        lines.insert(10, QStringLiteral("new one"));
        lines.insert(10, QStringLiteral("new two"));
        view.replaceText(lines.join(QStringLiteral("\r\n")));
        settle();
        QCOMPARE(view.cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("line 100"));
    }

    void storedSizeFollowsEveryEdit_data()
    {
        QTest::addColumn<TextEncoding::Encoding>("encoding");
        QTest::addColumn<QString>("text");
        // The emoji and U+2029 have no place in Windows-1252, while the euro sign does: one byte
        // there against three in UTF-8. The two encodings thus give different sizes for the same
        // text.
        const QString beyond = QStringLiteral("ab\r\n\u00E9\u20AC\r\n\U0001F600 lone\rcr\nlf \u2029 end");
        const QString latin1 = QStringLiteral("ab\r\n\u00E9\u20AC\r\n\u00FC\u00DF lone\rcr\nlf \u0081 end");
        QTest::newRow("utf-8") << TextEncoding::Encoding::Utf8 << beyond;
        QTest::newRow("windows-1252, every character fits") << TextEncoding::Encoding::Windows1252 << latin1;
        QTest::newRow("windows-1252, one does not") << TextEncoding::Encoding::Windows1252 << beyond;
    }
    void storedSizeFollowsEveryEdit()
    {
        QFETCH(TextEncoding::Encoding, encoding);
        QFETCH(QString, text);
        TextView view(TextView::Unwrapped);
        // Always the size of the bytes the data file would receive.
        auto check = [&](const char *what) {
            // Compares the view's running size with a full encoding of the current text, so an
            // edit that adjusts the size wrongly shows up at the step that caused it.
            QVERIFY2(view.storedSize() == TextEncoding::encode(view.text(), encoding).size(), what);
        };
        view.setText(text);
        QCOMPARE(view.storedSize(), view.text().toUtf8().size()); // UTF-8 until told otherwise
        // Changing the sizer has to measure the lines already present again, not just those edited
        // later.
        view.setLineSizer(TextEncoding::lineSizer(encoding));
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
        // The line feed starts a new block, while U+2028 stays inside its line. One insertion
        // therefore covers both a change in the number of lines and a break character that must be
        // sized as text.
        c.insertText(QStringLiteral("x\ny\u2028z"));
        check("pasted lines");
        view.setSelStart(view.textLength());
        // Mixes a real line break, a character whose size depends on the encoding and a lone CR,
        // which must be counted as one character and not as a pair.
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
        // Three empty lines joined by two breaks of two bytes each. The breaks are counted even
        // where no line has any text.
        QCOMPARE(view.storedSize(), 4);
    }

    void enterAlwaysMakesCrLf()
    {
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("abcd"));
        view.setSelStart(2);
        // In a plain QPlainTextEdit, Shift+Return inserts U+2028 within the same block. Here it
        // must make a real line break, as must Enter on the keypad.
        QTest::keyClick(&view, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(view.text(), QStringLiteral("ab\r\n\r\ncd"));
    }

    void clipboardKeepsEveryCharacter()
    {
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("a\rb\u2029c\r\nd|"));
        view.setSelStart(0);
        // Eight characters reach from "a" up to but not including the bar, which stays behind to
        // mark where the paste goes.
        view.setSelLength(8);
        view.cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\rb\u2029c\r\nd"));
        view.setSelStart(1);
        view.paste();
        // Text cut from the view keeps its lone CR and its U+2029 when pasted back. The next test
        // pastes plain text set from outside, where lone breaks become CR LF; a change to paste()
        // has to keep both results.
        QCOMPARE(view.text(), QStringLiteral("|a\rb\u2029c\r\nd"));
    }

    void pastedLinesOfOtherProgramsBecomeLines()
    {
        TextView view(TextView::Unwrapped);
        view.setText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\r\nz\rw"));
        view.paste();
        QCOMPARE(view.text(), QStringLiteral("x\r\ny\r\nz\r\nw"));
    }

    void changeEventOnEveryTextChange()
    {
        TextView view(TextView::WordWrapped);
        QSignalSpy spy(&view, &TextView::contentChanged);
        view.setText(QStringLiteral("x"));
        QCOMPARE(spy.count(), 1);
        view.setFontSize(20);
        view.setBackColor(0x00FF00);
        // Font and colour changes alter the look and not the text, so the count stays at the one
        // signal from setText().
        QCOMPARE(spy.count(), 1);
    }

    void typingRepaintsNoUnchangedScrollBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("verticalRepainted");
        // Each key makes the widest line wider: only the horizontal bar changes.
        QTest::newRow("in the widest line") << int(Qt::Key_W) << false;
        // Each key adds a line: the vertical bar changes too.
        QTest::newRow("new lines") << int(Qt::Key_Return) << true;
    }
    void typingRepaintsNoUnchangedScrollBar()
    {
        QFETCH(int, key);
        QFETCH(bool, verticalRepainted);
        TextView view(TextView::Unwrapped);
        view.setFontSize(14);
        view.setText(linesWithOneWide());
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // 30 * 12 is the start of the wide line, and 10 more puts the caret inside its run of
        // letters. Typing W widens that line, and Return splits it.
        view.setSelStart(30 * 12 + 10);
        const int wideBefore = view.horizontalScrollBar()->maximum();
        const int linesBefore = view.verticalScrollBar()->maximum();
        settle();
        // The counters start only after settle(), so paints caused by showing the view and moving
        // the caret are not counted.
        PaintCounter viewport(view.viewport()), horizontal(view.horizontalScrollBar()),
            vertical(view.verticalScrollBar());
        for (int i = 0; i < 5; ++i) {
            const int painted = viewport.count;
            QTest::keyClick(&view, Qt::Key(key));
            // Waits for this key's own paint before sending the next one. Otherwise several keys
            // could share one paint and hide a needless repaint of a bar.
            QTRY_VERIFY(viewport.count > painted);
            settle();
        }
        QCOMPARE(vertical.count > 0, verticalRepainted);
        QCOMPARE(view.verticalScrollBar()->maximum() > linesBefore, verticalRepainted);
        // The horizontal bar follows the wider line in steps, never falling
        // behind it.
        if (!verticalRepainted)
            QCOMPARE_GE(view.horizontalScrollBar()->maximum(), wideBefore);
        Q_UNUSED(horizontal);
    }

    void typingScrollsAsAPlainView_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("widest");
        // Typed at the end of a line wider than the view but not the widest:
        // every scroll position is a plain view's.
        QTest::newRow("a wide line") << 31 << false;
        // Typed at the end of the widest line: the range, and with it the
        // bar, changes once in many keys instead of with each, and the caret
        // stays in view.
        QTest::newRow("the widest line") << 30 << true;
    }
    void typingScrollsAsAPlainView()
    {
        QFETCH(int, line);
        QFETCH(bool, widest);
        QStringList lines = linesWithOneWide().split(QStringLiteral("\r\n"));
        lines[31] = QString(200, QLatin1Char('v'));
        TextView view(TextView::Unwrapped);
        QPlainTextEdit plain;
        // The plain editor gets no frame, fixed scroll bars and the same font, so that both
        // viewports match in size and scroll values can be compared directly.
        plain.setFrameShape(QFrame::NoFrame);
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setFontSize(14);
        plain.setFont(view.font());
        view.setText(lines.join(QStringLiteral("\r\n")));
        plain.setPlainText(lines.join(QLatin1Char('\n')));
        // The cast gives both pointers one type, which the braced list needs. The caret is then
        // set in the chosen line and moved to its end, which also scrolls each view sideways
        // before the comparison begins.
        for (QPlainTextEdit *edit : {static_cast<QPlainTextEdit *>(&view), &plain}) {
            edit->resize(400, 300);
            edit->show();
            QVERIFY(QTest::qWaitForWindowExposed(edit));
            QTextCursor c = edit->textCursor();
            c.setPosition(edit->document()->findBlockByNumber(line).position());
            edit->setTextCursor(c);
            QTest::keyClick(edit, Qt::Key_End);
        }
        settle();
        // The spies are made after the layout has settled, so they record only range changes
        // caused by typing.
        QSignalSpy viewRanges(view.horizontalScrollBar(), &QScrollBar::rangeChanged);
        QSignalSpy plainRanges(plain.horizontalScrollBar(), &QScrollBar::rangeChanged);
        PaintCounter bar(view.horizontalScrollBar());
        constexpr int keys = 40;
        for (int i = 0; i < keys; ++i) {
            QTest::keyClick(&view, Qt::Key_W);
            QTest::keyClick(&plain, Qt::Key_W);
            settle();
            QVERIFY(view.viewport()->rect().contains(view.cursorRect()));
            // The view's range may run ahead of the plain one, because it grows in steps, but must
            // not fall short, or the end of the line could not be reached.
            QCOMPARE_GE(view.horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
            if (!widest)
                QCOMPARE(view.horizontalScrollBar()->value(), plain.horizontalScrollBar()->value());
        }
        if (widest) {
            // With 40 keys the plain editor changes its range 40 times. The view must do so at
            // least once but fewer than 10 times, and its bar may be painted fewer than 20 times.
            QCOMPARE(plainRanges.count(), keys); // a plain view changes it with every key
            QCOMPARE_GT(viewRanges.count(), 0);
            QCOMPARE_LT(viewRanges.count(), keys / 4);
            QCOMPARE_LT(bar.count, keys / 2);
        }
    }

    void fittingTextHasNothingToScroll()
    {
        // Lines narrower than the view leave the horizontal range empty.
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("short\r\nlines"));
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        settle();
        QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    }

    void transientScrollBarsComeWithALongLine()
    {
        // Under a style whose bars show only while there is something to
        // scroll, a line wider than the view brings the horizontal bar.
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("short"));
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString styleBefore = QApplication::style()->name();
        // The application takes ownership of the new style and deletes the old one, so the earlier
        // style is kept by name and created again afterwards.
        QApplication::setStyle(new TransientBarsStyle);
        // The guard also runs when a check fails and returns early, so later tests do not inherit
        // the transient bars.
        const auto restore = qScopeGuard([&] { QApplication::setStyle(styleBefore); });
        // The bar must first be seen to be hidden, or its being visible after the long line would
        // prove nothing.
        QTRY_VERIFY(!view.horizontalScrollBar()->isVisible());
        view.setSelStart(5);
        view.setSelText(QString(300, QLatin1Char('w')));
        QTRY_VERIFY(view.horizontalScrollBar()->isVisible());
    }

    void typedLinesAreLaidOutAsNew_data()
    {
        QTest::addColumn<int>("afterTyping");
        QTest::newRow("typed") << 0;
        QTest::newRow("then a bigger font") << 1;
        QTest::newRow("then a narrower view") << 2;
    }
    void typedLinesAreLaidOutAsNew()
    {
        // A long wrapped paragraph with visible signs, typed in at its start:
        // its lines and caret places are those of a view given the text anew.
        QFETCH(int, afterTyping);
        QString paragraph;
        // Lone CR and U+2029 do not start a new block, so the whole text remains one paragraph, as
        // shapeOf() requires.
        while (paragraph.size() < 3000)
            paragraph += QStringLiteral("lorem ipsum\rdolor \u2029sit amet ");
        TextView typed(TextView::WordWrapped), fresh(TextView::WordWrapped);
        for (TextView *view : {&typed, &fresh}) {
            view->setFontSize(12);
            view->resize(400, 300);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        typed.setText(paragraph);
        QTest::keyClicks(&typed, QStringLiteral("typed "));
        QCoreApplication::processEvents();
        for (TextView *view : {&typed, &fresh}) {
            // The typed view changes font or width while it holds laid-out text. The fresh one is
            // given the text only afterwards, so any layout kept too long makes the two shapes
            // differ.
            if (afterTyping == 1)
                view->setFontSize(16);
            if (afterTyping == 2)
                view->resize(250, 300);
        }
        fresh.setText(typed.text());
        QCOMPARE(typed.text(), QStringLiteral("typed ") + paragraph);
        QVERIFY(shapeOf(typed) == shapeOf(fresh));
        // Guards against an empty success: two views that did not wrap at all would also have
        // equal shapes.
        QCOMPARE_GT(shapeOf(typed).lineStarts.size(), 10); // really wrapped
    }

    void onlyTheLineTypedInKeepsItsLayout()
    {
        // The kept shaping of a line costs memory: a line typed in before
        // lets it go, however the lines move around it.
        TextView view(TextView::Unwrapped);
        view.setText(QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
        // Collects the numbers of the blocks whose layout has caching switched on. Each check
        // expects exactly one, the line typed in last.
        auto kept = [&] {
            QList<int> lines;
            for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next())
                if (b.layout()->cacheEnabled())
                    lines << b.blockNumber();
            return lines;
        };
        view.setSelStart(0);
        QTest::keyClick(&view, Qt::Key_A);
        QCOMPARE(kept(), QList<int>{0});
        view.setSelStart(view.textLength());
        QTest::keyClick(&view, Qt::Key_B);
        QCOMPARE(kept(), QList<int>{3});
        // Offset 7 lies between "tw" and "o". Return leaves "tw" as block 1 and moves the caret
        // with "o" to block 2, so the kept layout must follow to 2; Backspace joins them and
        // brings it back to 1.
        view.setSelStart(7); // line two
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(kept(), QList<int>{2});
        QTest::keyClick(&view, Qt::Key_Backspace); // lines joined again
        QCOMPARE(kept(), QList<int>{1});
    }

    void refusesBadValues_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("size 0") << 0;
        QTest::newRow("negative size") << 1;
        QTest::newRow("huge size") << 2;
        QTest::newRow("empty font name") << 3;
        QTest::newRow("negative color") << 4;
        QTest::newRow("color past white") << 5;
    }
    void refusesBadValues()
    {
        QFETCH(int, which);
        TextView view(TextView::Unwrapped);
        view.setFontSize(12);
        const QFont before = view.font();
        try {
            switch (which) {
            case 0: view.setFontSize(0); break;
            case 1: view.setFontSize(-3); break;
            case 2: view.setFontSize(1e9f); break;
            case 3: view.setFontName(QString()); break;
            case 4: view.setBackColor(-1); break;
            // The highest colour is 0xFFFFFF, so this is the first value out of range.
            case 5: view.setForeColor(0x1000000); break;
            }
            QFAIL("no error raised");
        } catch (const PlatformError &e) {
            QCOMPARE(e.description(), QStringLiteral("Invalid property value"));
        }
        // A refused value must leave the font as it was, so the check has to come before any
        // change is applied.
        QCOMPARE(view.font(), before);
    }

    void fontAndColorsRoundTrip()
    {
        TextView view(TextView::Unwrapped);
        view.setFontName(QStringLiteral("DejaVu Sans"));
        view.setFontSize(9.75f);
        view.setFontBold(true);
        view.setFontItalic(true);
        view.setForeColor(8454143);
        view.setBackColor(16776960);
        QCOMPARE(view.fontName(), QStringLiteral("DejaVu Sans"));
        // 9.75 has an exact binary form, so it can be compared for equality. 7.8 below has none
        // and may also be rounded to a displayable size, hence the tolerance there.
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
        // Feeding the reported size back in must be a fixed point, or a size saved and loaded
        // repeatedly would creep.
        view.setFontSize(used);
        QCOMPARE(view.fontSize(), used);
    }
    // After a quiet spell the caret stops blinking (every text widget follows
    // the flash time); a key or a click anywhere makes it blink again, and
    // the platform's flash time comes back when the part goes.
    void caretRestsWhenQuietAndWakesOnInput()
    {
        QStyleHints *hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        // With a flash time of 0 from the start, a resting caret could not be told from a blinking
        // one and the checks below would mean nothing.
        QVERIFY(flashTime > 0);
        QPlainTextEdit view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        {
            // The short delay brings the rest on within the wait of QTRY_VERIFY. A plain
            // QPlainTextEdit that the helper is never told about serves as the view, so input has
            // to be noticed application-wide.
            CaretRest rest(nullptr, 20);
            QVERIFY(!rest.isResting());
            QTRY_VERIFY(rest.isResting());
            QCOMPARE(hints->cursorFlashTime(), 0);
            QTest::keyClick(&view, Qt::Key_A);
            QVERIFY(!rest.isResting());
            QCOMPARE(hints->cursorFlashTime(), flashTime);
            QCOMPARE(view.toPlainText(), QStringLiteral("a")); // the key goes on to the view
            QTRY_VERIFY(rest.isResting());
            QTest::mouseClick(view.viewport(), Qt::LeftButton);
            QVERIFY(!rest.isResting());
            QCOMPARE(hints->cursorFlashTime(), flashTime);
            // Puts the caret to rest at once, so that the helper is destroyed while the flash time
            // is 0. The check after the block then shows that its destructor restores the
            // platform's value.
            rest.rest();
            QCOMPARE(hints->cursorFlashTime(), 0);
        }
        QCOMPARE(hints->cursorFlashTime(), flashTime);
    }
};

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TextViewTest)
#include "tst_textview.moc"
