/*
 * Prints real text through a private print queue and compares the pages that come out with the
 * expected lines, positions and messages. A test builds its own Fixture, prepares it with a text
 * and a count of lines per page, runs a print command and then checks the words read back from the
 * job together with the message boxes shown. A prepared count of 59 or 2 fixes the page breaks,
 * while 0 makes the print measure the page first, provided there is text to print. The queue
 * outlives the fixtures, so counts of completed jobs are compared with values taken before the
 * print.
 */
#include "printtest.h"

#include "print/printer.h"
#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "widgets/textview.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using PrintQueue::Page;

namespace {

QString numbered(int n)
{
    return QStringLiteral("line %1").arg(n, 3, 10, QLatin1Char('0'));
}

/// Lines first to last, each followed by CR LF when withFinalBreak or not last.
QString numberedText(int count, bool withFinalBreak)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << numbered(i);
    return lines.join(QStringLiteral("\r\n")) + (withFinalBreak ? QStringLiteral("\r\n") : QString());
}

// Both ends are included, so 60 to 115 gives 56 lines. A range whose first number exceeds its last
// gives an empty list.
QStringList numberedRange(int first, int last)
{
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << numbered(i);
    return lines;
}

// The print draws the header with two blanks before the number. One blank is used here because the
// result is compared with lines that went through simplifiedLines.
QStringList header(int page)
{
    return {QStringLiteral("Page %1").arg(page)};
}

// Turns a printout into nested lists, so that a single comparison covers the number of pages,
// their order and the text of every line.
QList<QStringList> pageLines(const QList<Page> &pages)
{
    QList<QStringList> result;
    for (const Page &p : pages)
        result << simplifiedLines(p);
    return result;
}

// Gives the first word whose text is exactly equal, or null when the page has none. The pointer
// refers into the page's own word list, so the page has to stay alive and unchanged while it is
// used.
const PrintQueue::Word *findWord(const Page &page, const QString &text)
{
    for (const PrintQueue::Word &w : page.words)
        if (w.text == text)
            return &w;
    return nullptr;
}

/// The printable area of the queue's default paper, in points.
QRectF printableArea()
{
    // The rectangle keeps its offset from the corner of the paper, so left() is the left margin
    // and can be compared directly with the word boxes of a page.
    QPrinter printer(QPrinter::HighResolution);
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

/// The page rendered in grey at 72 dots per inch: one pixel per point.
QImage rendered(const QString &pdf, int page)
{
    // The directory and the image file in it disappear when the function returns. That is early
    // enough, because QImage loads the whole file in its constructor.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // With -singlefile no page number is added to the output name, so the result is exactly
    // page.pgm; -gray selects that format.
    p.start(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
            pdf, base});
    // A tool that cannot be started, runs longer than 30 seconds or reports an error gives a null
    // image, which the caller has to test for before it looks for ink.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(base + QStringLiteral(".pgm"));
}

/// The right-most column that holds ink, or -1 on a blank image.
int lastInkedColumn(const QImage &image)
{
    // The scan runs from the right edge inwards, so the first dark pixel decides. The limit of 128
    // keeps pale pixels at the smoothed edges of glyphs from counting as ink.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

// Qt Test calls initTestCase first and then the other slots in the order of their declaration. A
// slot with a partner ending in _data runs once for each row of that table.
class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, so nothing is printed when the
        // private queue is not set up.
        if (PrintQueue::outputDirectory().isEmpty())
            QFAIL("runs only against the private queue: scripts/print-queue.sh run -- tst_printing");
    }

    void pagination_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("printLines");
        QTest::addColumn<QList<QStringList>>("expected");

        QTest::newRow("60 lines, the last without CR LF: all on page 1")
            << numberedText(60, false) << 59 << QList<QStringList>{numberedRange(1, 60)};
        QTest::newRow("60 lines, each with CR LF: line 60 under a header") << numberedText(
            60, true) << 59 << QList<QStringList>{numberedRange(1, 59), header(2) + numberedRange(60, 60)};
        QTest::newRow("172 lines: 59, then 56 per page")
            << numberedText(172, true) << 59
            << QList<QStringList>{numberedRange(1, 59), header(2) + numberedRange(60, 115),
                   header(3) + numberedRange(116, 171), header(4) + numberedRange(172, 172)};
        // The text ends in two breaks, so a third line exists that is empty but terminated. Page 1
        // is full with two lines, and page 2 is started for the empty one and shows only its
        // header.
        QTest::newRow("ending CR LF CR LF: the empty last line counts") << numberedText(2, true)
                + QStringLiteral("\r\n") << 2 << QList<QStringList>{numberedRange(1, 2), header(2)};
        QTest::newRow("a count of 3 or less: one text line per later page")
            << numberedText(4, true) << 2
            << QList<QStringList>{
                   numberedRange(1, 2), header(2) + numberedRange(3, 3), header(3) + numberedRange(4, 4)};
        // The text is 460 characters long and the expected entry holds only its beginning, since
        // the number of characters that fit depends on the paper and font.
        QTest::newRow("no CR LF: one line, however long")
            << QStringLiteral("alpha beta gamma delta ").repeated(20) << 59
            << QList<QStringList>{{QStringLiteral("alpha beta gamma delta")}};
        // The asterisks are never compared: the test matches the first line against a pattern and
        // takes only "five" from this list.
        QTest::newRow("a lone LF, a lone CR and a tab stay in the line")
            << QStringLiteral("one\ntwo\rthree\tfour\r\nfive") << 59
            << QList<QStringList>{{QStringLiteral("one*two*three*four"), QStringLiteral("five")}};
    }
    void pagination()
    {
        QFETCH(QString, text);
        QFETCH(int, printLines);
        QFETCH(QList<QStringList>, expected);
        Fixture f;
        preparePrinting(f, text, printLines);
        const QList<Page> pages = printAndRead(f, &PrintJob::print);
        // The question is the only message, which shows that a count already stored is used
        // without measuring the page again.
        QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Start printing now?")});
        QCOMPARE(messageTypes(f.boxes), QList<int>{33});
        // The two rows that need a looser check are recognised by the start of their tag. Renaming
        // such a row sends it to the exact comparison at the end, which its expected list is not
        // written for.
        QList<QStringList> printed = pageLines(pages);
        // A line longer than the page is cut at its right edge: compare its start.
        if (QByteArray(QTest::currentDataTag()).startsWith("no CR LF")) {
            QCOMPARE(printed.size(), 1);
            QCOMPARE(printed[0].size(), 1);
            QVERIFY2(printed[0][0].startsWith(expected[0][0]), qPrintable(printed[0][0]));
            return;
        }
        // The control characters draw nothing, but they break no line.
        if (QByteArray(QTest::currentDataTag()).startsWith("a lone LF")) {
            QCOMPARE(printed.size(), 1);
            QCOMPARE(printed[0].size(), 2);
            // The gaps are optional because a control character may or may not leave space between
            // the words read back. What matters is that all four words are on one line.
            const QRegularExpression first(QStringLiteral("^one\\s*two\\s*three\\s*four$"));
            QVERIFY2(first.match(printed[0][0]).hasMatch(), qPrintable(printed[0][0]));
            QCOMPARE(printed[0][1], expected[0][1]);
            return;
        }
        QCOMPARE(printed, expected);
        // Printing leaves the stored count as it was.
        QCOMPARE(f.parts().linesPerPage().count(), printLines);
    }

    // The header "Page  2 " centred on the page and the seven-blank indent,
    // at the size the view shows (10 points of a monospaced font).
    void headerAndIndent()
    {
        Fixture f;
        preparePrinting(f, numberedText(3, true), 2);
        const QList<Page> pages = printAndRead(f, &PrintJob::print);
        QCOMPARE(pages.size(), 2);
        const PrintQueue::Word *page = findWord(pages[1], QStringLiteral("Page"));
        const PrintQueue::Word *number = findWord(pages[1], QStringLiteral("2"));
        QVERIFY(page && number);
        // The view's size in points, not its pixels: DejaVu Sans Mono
        // advances 0.602 em.
        const double advance = page->box.width() / 4;
        // At 10 points the advance is 6.02 points. The tolerance is narrow enough to notice a font
        // size that is wrong by a tenth of a point, which shifts the advance by 0.06.
        QVERIFY2(qAbs(advance - 0.602 * f.view().fontSize()) < 0.05,
            qPrintable(QStringLiteral("%1 at %2 pt").arg(advance).arg(f.view().fontSize())));
        // "Page", two blanks, "2".
        QVERIFY(qAbs(number->box.left() - page->box.right() - 2 * advance) < 0.3);
        // "Page  " is centred in the printable width.
        const QRectF area = printableArea();
        // "Page" and its two blanks make six positions, so the middle of the header lies three
        // advances to the right of its left edge.
        QVERIFY2(qAbs(page->box.left() + 3 * advance - area.center().x()) < 0.5,
            qPrintable(QString::number(page->box.left())));
        // Text lines start seven positions in; the header sits on the first line.
        const PrintQueue::Word *line = findWord(pages[0], QStringLiteral("001"));
        QVERIFY(line);
        const double lineStart = line->box.left() - 5 * advance; // "line " precedes "001"
        QVERIFY2(qAbs(lineStart - (area.left() + 7 * advance)) < 0.3, qPrintable(QString::number(lineStart)));
        QVERIFY(page->box.top() < findWord(pages[1], QStringLiteral("003"))->box.top());
    }

    // The measured count is one less than the lines that really fit a page
    // of the queue's paper, and the trial job never reaches the queue.
    void measurementAgreesWithPage()
    {
        Fixture f;
        // The count of 0 forces a measurement. 300 lines are more than the largest count it can
        // give, so page 1 is certain to be filled.
        preparePrinting(f, numberedText(300, true), 0);
        const QString completedBefore = PrintQueue::completedJobs();
        const QStringList jobsBefore = PrintQueue::jobs();
        const QList<Page> measured = printAndRead(f, &PrintJob::print);
        QCOMPARE(f.boxes.messageTexts(),
            (QStringList{QStringLiteral("Configuring Scriblet for page and font size."),
                QStringLiteral("Start printing now?")}));
        QCOMPARE(messageTypes(f.boxes), (QList<int>{64, 33}));
        QCOMPARE(f.boxes.messages[0].title, f.parts().messages().title());
        const int n = f.parts().linesPerPage().count();
        // The trial fails once 250 lines fit, and the count is one less than the number that fit.
        // The largest possible result is therefore 249 minus 1, or 248.
        QVERIFY(n >= 1 && n <= 248);
        // The setting is stored with a leading blank, so a count of 59 is kept as " 59".
        QCOMPARE(f.storedSetting(QStringLiteral("PrntLines")), QLatin1Char(' ') + QString::number(n));
        // One job only: the printout, with n lines on page 1.
        QCOMPARE(PrintQueue::jobs().size(), jobsBefore.size() + 1);
        QVERIFY(!measured.isEmpty());
        // Page 1 has no header, so its number of lines is the count itself.
        QCOMPARE(measured[0].lines.size(), n);

        // Without page tests the printer fills each page by itself.
        f.boxes.messages.clear();
        // 1000 is more than the 300 lines of the text, so the program never starts a page on its
        // own. Where page 1 ends now shows how many lines the paper really holds, and page 2
        // begins without a header.
        f.parts().linesPerPage().setCount(1000);
        const QList<Page> filled = printAndRead(f, &PrintJob::print);
        QVERIFY(filled.size() >= 2);
        const int fit = int(filled[0].lines.size());
        QCOMPARE(n, fit - 1);
        QCOMPARE(simplifiedLines(filled[1]).first(), numbered(fit + 1));
        // The last line of page 1 is inside the printable area and one more
        // line at the same pitch would not be.
        const PrintQueue::Word *last = findWord(filled[0], numbered(fit).mid(5));
        const PrintQueue::Word *before = findWord(filled[0], numbered(fit - 1).mid(5));
        QVERIFY(last && before);
        const double pitch = last->box.top() - before->box.top();
        const double bottom = printableArea().bottom();
        QVERIFY2(last->box.bottom() <= bottom + 0.5, qPrintable(QString::number(last->box.bottom())));
        QVERIFY2(
            last->box.bottom() + pitch > bottom, qPrintable(QString::number(last->box.bottom() + pitch)));
        // Two printouts completed, no trial job among them.
        const int completedNow = int(PrintQueue::completedJobs().count(QLatin1Char('\n')));
        // The list of completed jobs has one job per line, so the number of line ends is the
        // number of jobs.
        QCOMPARE(completedNow, int(completedBefore.count(QLatin1Char('\n'))) + 2);
    }

    void trialJobLeavesNothing()
    {
        Fixture f;
        preparePrinting(f, numberedText(10, true), 0);
        // OK lets the measurement run and Cancel then declines the printout, so any job that turns
        // up can only be the trial job.
        f.boxes.msgBoxAnswers = {MessageBox::IdOk, MessageBox::IdCancel};
        const QString completedBefore = PrintQueue::completedJobs();
        const QList<Page> pages = printAndRead(f, &PrintJob::print, 1500);
        QVERIFY(pages.isEmpty());
        // A positive count proves that the measurement took place. Without this check the test
        // would also pass if nothing had been tried.
        QVERIFY(f.parts().linesPerPage().count() > 0);
        QCOMPARE(PrintQueue::completedJobs(), completedBefore);
        QCOMPARE(PrintQueue::pendingJobs(), QString());
    }

    // The count is the number of fitting lines minus one, and it is valid only if at least 2 and
    // fewer than 250 lines fit. Either failure gives 0 and a single message; 2 fitting lines give
    // the smallest valid count, 1.
    void measurementOutcomes_data()
    {
        QTest::addColumn<float>("fontSize");
        QTest::addColumn<int>("expectedLines");
        QTest::addColumn<QStringList>("expectedMessages");
        const QStringList cannot{QStringLiteral("Cannot configure printer.")};
        QTest::newRow("250 lines or more fit: the loop runs out") << 1.0f << 0 << cannot;
        QTest::newRow("only the message line fits") << 400.0f << 0 << cannot;
        QTest::newRow("exactly 2 lines fit: a count of 1")
            << 300.0f << 1
            << QStringList{QStringLiteral("Configuring Scriblet for page and font size."),
                   QStringLiteral("Start printing now?")};
    }
    void measurementOutcomes()
    {
        QFETCH(float, fontSize);
        QFETCH(int, expectedLines);
        QFETCH(QStringList, expectedMessages);
        Fixture f;
        preparePrinting(f, numberedText(3, true), 0, fontSize);
        // The second answer matters only in the row that measures successfully, where it declines
        // the printout. The failing rows end before the print question is asked.
        f.boxes.msgBoxAnswers = {MessageBox::IdOk, MessageBox::IdCancel};
        const QList<Page> pages = printAndRead(f, &PrintJob::print, 1000);
        QVERIFY(pages.isEmpty());
        QCOMPARE(f.boxes.messageTexts(), expectedMessages);
        QCOMPARE(f.parts().linesPerPage().count(), expectedLines);
        // A failed measurement is stored as well, as " 0".
        QCOMPARE(
            f.storedSetting(QStringLiteral("PrntLines")), QLatin1Char(' ') + QString::number(expectedLines));
    }

    // A line wider than the page stops at the right edge of the printable
    // area: no character starts past it and no ink lies beyond it.
    void longLineStopsAtPrintableEdge()
    {
        Fixture f;
        // At 10 points, 300 characters need about 1806 points, roughly three times the width of A4
        // or Letter paper.
        preparePrinting(f, QStringLiteral("0123456789").repeated(30) + QStringLiteral("\r\nnext"), 59);
        // This test needs the job's file for rendering as well as its words, so it does by hand
        // what printAndRead does elsewhere. The listing has to be taken before the print, or the
        // new job would count as an old one.
        const QStringList before = PrintQueue::jobs();
        f.parts().printJob().print();
        const QString job = PrintQueue::waitForJob(before);
        QVERIFY(!job.isEmpty());
        const QList<Page> pages = PrintQueue::pages(job);
        QCOMPARE(pages.size(), 1);
        const QRectF area = printableArea();
        const double advance = 0.602 * f.view().fontSize();
        double right = 0;
        for (const PrintQueue::Word &w : pages[0].words)
            right = qMax(right, w.box.right());
        // The two checks allow one character either way. The upper one leaves room for a last
        // character that starts before the edge and is cut by it, since its box still has the full
        // width; the lower one rejects a line that ends too early.
        QVERIFY2(right <= area.right() + advance, qPrintable(QString::number(right)));
        QVERIFY2(right >= area.right() - advance, qPrintable(QString::number(right)));
        const QImage page = rendered(job, 1);
        QVERIFY(!page.isNull());
        const int inked = lastInkedColumn(page);
        // At one pixel per point the column number can be compared with the edge directly, rounded
        // up for the pixel that the edge falls in. The lower bound rejects a blank page, which
        // would otherwise pass.
        QVERIFY2(inked >= 0 && inked <= qCeil(area.right()), qPrintable(QString::number(inked)));
        // The rest of the long line is dropped, not wrapped, and the line after it is still
        // printed.
        QCOMPARE(simplifiedLines(pages[0]).last(), QStringLiteral("next"));
    }

    // The queue does not accept jobs: the print system's reason is shown
    // once the document ends, as for any failing print operation.
    void refusedJobIsReported()
    {
        Fixture f;
        preparePrinting(f, QStringLiteral("a\r\nb"), 59);
        PrintQueue::admin(QStringLiteral("cupsreject"), {PrintQueue::Queue});
        // A failing check returns from the test at once. The guard reopens the queue on that path
        // too, or every later test would be refused.
        const auto accept
            = qScopeGuard([] { PrintQueue::admin(QStringLiteral("cupsaccept"), {PrintQueue::Queue}); });
        const int completedBefore = PrintQueue::completedOn(PrintQueue::Queue);
        f.parts().printJob().print();
        const QStringList texts = f.boxes.messageTexts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], QStringLiteral("Start printing now?"));
        QVERIFY2(texts[1].contains(QStringLiteral("not accepting jobs")), qPrintable(texts[1]));
        // The message ends in exactly one full stop.
        QVERIFY(texts[1].endsWith(QLatin1Char('.')) && !texts[1].endsWith(QStringLiteral("..")));
        QCOMPARE(messageTypes(f.boxes), (QList<int>{33, 48}));
        QCOMPARE(f.boxes.messages[1].title, f.parts().messages().title());
        QCOMPARE(PrintQueue::completedOn(PrintQueue::Queue), completedBefore);
        // The refusal must not leave a document open, as the same printer object serves the next
        // print.
        QVERIFY(!f.parts().printJob().printer().documentOpen());
    }

    // The server takes the job but says that it changed one of its
    // attributes (a success status other than plain OK): the job is printed
    // and nothing is reported.
    void jobAcceptedWithChangedAttribute()
    {
        // Declared before the fixture, the proxy is in place before anything is printed and is
        // destroyed after the fixture.
        PrintQueue::Proxy proxy({QStringLiteral("--substitute")});
        Fixture f;
        preparePrinting(f, QStringLiteral("a\r\nb"), 59);
        const QList<Page> pages = printAndRead(f, &PrintJob::print);
        // Without this check the test would also pass if the proxy had let the answer through
        // unchanged.
        QVERIFY2(proxy.report().contains("substituted"), "the server's answer was not changed");
        QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Start printing now?")});
        QCOMPARE(pageLines(pages), (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}}));
    }

    void printSelected()
    {
        Fixture f;
        preparePrinting(f, QStringLiteral("a\r\nb\r\nc\r\nd"), 59);
        // CR and LF count as one character each, so "a" and its break take positions 0 to 2 and
        // "b" is at 3. Four characters then cover "b", CR, LF and "c".
        f.view().setSelStart(3);
        f.view().setSelLength(4);
        QCOMPARE(f.view().selText(), QStringLiteral("b\r\nc"));
        const QList<Page> pages = printAndRead(f, &PrintJob::printSelected);
        QCOMPARE(pageLines(pages), (QList<QStringList>{{QStringLiteral("b"), QStringLiteral("c")}}));
        // The flag has to be cleared after the print, or a following plain Print would be limited
        // to the selection.
        QVERIFY(!f.parts().printJob().selectionOnly());
    }

    void printSelectedCancelledThenPrint()
    {
        Fixture f;
        preparePrinting(f, QStringLiteral("a\r\nb\r\nc"), 59);
        f.view().setSelStart(3);
        f.view().setSelLength(1);
        // Cancel leaves printSelected by another path, which has to clear the flag too. The
        // selection itself still stands, so the second print shows whether all three lines are
        // printed regardless of it.
        f.boxes.msgBoxAnswers = {MessageBox::IdCancel};
        QVERIFY(printAndRead(f, &PrintJob::printSelected, 1000).isEmpty());
        QVERIFY(!f.parts().printJob().selectionOnly());
        const QList<Page> pages = printAndRead(f, &PrintJob::print);
        QCOMPARE(pageLines(pages),
            (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}));
    }

    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty text, Print")
            << QString() << false << QStringLiteral("No text available for printing.");
        QTest::newRow("nothing selected, Print Selected")
            << QStringLiteral("abc") << true << QStringLiteral("No text selected for printing.");
    }
    void nothingToPrint()
    {
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QFETCH(QString, message);
        Fixture f;
        preparePrinting(f, text, 0);
        const auto command = selected ? &PrintJob::printSelected : &PrintJob::print;
        QVERIFY(printAndRead(f, command, 1000).isEmpty());
        QCOMPARE(f.boxes.messageTexts(), QStringList{message});
        QCOMPARE(messageTypes(f.boxes), QList<int>{64});
        // The prepared count of 0 would lead to a measurement. That it is still 0, with one
        // message shown, proves that the text is checked first.
        QCOMPARE(f.parts().linesPerPage().count(), 0);
        QVERIFY(!f.parts().printJob().selectionOnly());
    }

    // Landscape chosen in Print Setup: the count stays, the window leaves
    // the topmost band only while the dialog is open, and the next print is
    // landscape. The old count is too big now: the printer changes pages by
    // itself and the header numbers count those pages.
    void printSetupLandscape()
    {
        Fixture f;
        preparePrinting(f, numberedText(60, true), 59);
        f.window->setTopmost(true);
        const QByteArray iniBefore = f.readFile(".ini");
        // It starts as true so that the test fails if the dialog handler is never called.
        bool topmostDuringDialog = true;
        // The handler takes the place of the user: it edits the choice it is given, and returning
        // true confirms the dialog while false cancels it.
        f.dialogs.onPrintSetup = [&](PrintSetupChoice &choice) {
            topmostDuringDialog = f.window->isTopmost();
            choice.orientation = QPageLayout::Landscape;
            return true;
        };
        f.parts().printSetup().run();
        QCOMPARE(f.dialogs.printSetups, 1);
        QVERIFY(!topmostDuringDialog);
        QVERIFY(f.window->isTopmost());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&f.view()));
        QCOMPARE(f.parts().linesPerPage().count(), 59);
        QCOMPARE(f.readFile(".ini"), iniBefore);

        const QList<Page> pages = printAndRead(f, &PrintJob::print);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].size.width() > pages[0].size.height());
        const int fit = int(pages[0].lines.size());
        QVERIFY(fit < 59);
        QCOMPARE(simplifiedLines(pages[1]), numberedRange(fit + 1, 59));
        QCOMPARE(simplifiedLines(pages[2]), header(3) + numberedRange(60, 60));
    }

    void printSetupCancelled()
    {
        Fixture f;
        preparePrinting(f, QStringLiteral("x"), 59);
        f.window->setTopmost(true);
        // The orientation is changed before the dialog is cancelled, so a print in portrait proves
        // that the edited choice was dropped.
        f.dialogs.onPrintSetup = [&](PrintSetupChoice &choice) {
            choice.orientation = QPageLayout::Landscape;
            return false;
        };
        f.parts().printSetup().run();
        QVERIFY(f.window->isTopmost());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&f.view()));
        const QList<Page> pages = printAndRead(f, &PrintJob::print);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].size.width() < pages[0].size.height());
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
