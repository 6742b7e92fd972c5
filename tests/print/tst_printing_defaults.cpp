/*
 * Checks which queue a print goes to, depending on the environment, the user's lpoptions file, the
 * server's default and Print Setup, and how the text of lpoptions is rewritten for a new default.
 * Tests that need a choice add a second queue, print through a Fixture and find the receiving
 * queue by comparing the completed jobs of both queues before and after. The environment variables
 * and the lpoptions file outlast a single test, so they are cleared between tests. The home
 * directory has to belong to the run, because the file in it is overwritten and deleted.
 */
#include "printtest.h"

#include "print/printservice.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

using PrintQueue::OtherQueue;
using PrintQueue::Queue;

namespace {

QString lpoptionsPath()
{
    return QDir::homePath() + QStringLiteral("/.cups/lpoptions");
}

// A failed open marks the test as failed but returns only from this helper, so the calling test
// goes on to its next statement.
void writeLpoptions(const QByteArray &content)
{
    QDir().mkpath(QDir::homePath() + QStringLiteral("/.cups"));
    QFile file(lpoptionsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that does not exist reads as empty and cannot be told apart from one without content.
QByteArray readLpoptions()
{
    QFile file(lpoptionsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// What another program of this user takes as its default printer.
QString lpstatDefault()
{
    // The separate process reads the environment and the option files afresh, so its answer does
    // not depend on anything this process has already loaded.
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    p.waitForFinished(15000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

/// The queue a Print of the window went to ("" when none took a job).
QString printedOn(Fixture &f)
{
    // Both counts and the job list are taken before the print, so jobs of earlier tests are not
    // mistaken for this one.
    const int before = PrintQueue::completedOn(Queue), otherBefore = PrintQueue::completedOn(OtherQueue);
    const QStringList jobs = PrintQueue::jobs();
    f.parts().printJob().print();
    if (PrintQueue::waitForJob(jobs, 15000).isEmpty())
        return QString();
    // The job file is written before the server marks the job completed.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (PrintQueue::completedOn(Queue) > before)
            return Queue;
        if (PrintQueue::completedOn(OtherQueue) > otherBefore)
            return OtherQueue;
        QThread::msleep(50);
    }
    // A job file appeared but neither queue counted it as completed in time. The result differs
    // from the empty string for "no job", and it equals no queue name, so the caller's comparison
    // fails visibly.
    return QStringLiteral("?");
}

} // namespace

// Which printer a print goes to when the user has set nothing in this run:
// the user's default from wherever CUPS takes it, else the only queue.
class PrintingDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (PrintQueue::outputDirectory().isEmpty())
            QFAIL("runs only against the private queue: scripts/print-queue.sh run -- tst_printing_defaults");
        // The queue script gives the run a HOME of its own.
        QVERIFY(QDir::homePath().startsWith(qEnvironmentVariable("PRINT_QUEUE_DIR")));
        m_printer = qgetenv("PRINTER");
        // Either variable is enough to name the user's default printer, as the rows of userDefault
        // show. A value inherited from the shell would decide where the tests print.
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }
    void init() { QFile::remove(lpoptionsPath()); }
    // Qt Test calls this after a failed test too, so a variable or file that the test left behind
    // cannot choose the printer for the next one.
    void cleanup()
    {
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        QFile::remove(lpoptionsPath());
    }

    void oneQueueWithoutDefault()
    {
        // Makes sure of the starting point: with any default in force, the print would not show
        // that the only queue is taken for want of one.
        QCOMPARE(lpstatDefault(), QStringLiteral("no system default destination"));
        Fixture f;
        preparePrinting(f, QStringLiteral("one"), 59);
        QCOMPARE(printedOn(f), Queue);
        QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Start printing now?")});
    }

    // Each row sets exactly one source of a default and leaves the others empty, so the second
    // queue can be reached only through that source.
    void userDefault_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("lpoptions");
        QTest::addColumn<bool>("serverDefault");
        QTest::newRow("LPDEST") << QByteArray("LPDEST") << QByteArray() << false;
        QTest::newRow("PRINTER") << QByteArray("PRINTER") << QByteArray() << false;
        // The name is written out here and has to stay equal to OtherQueue, which the test expects
        // the job on.
        QTest::newRow("~/.cups/lpoptions") << QByteArray() << QByteArray("Default scriblet-other\n") << false;
        QTest::newRow("the server's default") << QByteArray() << QByteArray() << true;
    }
    void userDefault()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, lpoptions);
        QFETCH(bool, serverDefault);
        PrintQueue::addQueue(OtherQueue);
        // The guard removes the queue even when a check returns early. Otherwise later tests that
        // rely on a single printer would find two. As it is declared before the fixture, it runs
        // after the fixture is gone.
        const auto remove = qScopeGuard([] { PrintQueue::removeQueue(OtherQueue); });
        if (!variable.isEmpty())
            qputenv(variable.constData(), OtherQueue.toUtf8());
        if (!lpoptions.isEmpty())
            writeLpoptions(lpoptions);
        if (serverDefault)
            PrintQueue::admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), OtherQueue});
        Fixture f;
        preparePrinting(f, QStringLiteral("to the default"), 59);
        QCOMPARE(printedOn(f), OtherQueue);
        QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Start printing now?")});
    }

    void severalQueuesWithoutDefault()
    {
        PrintQueue::addQueue(OtherQueue);
        const auto remove = qScopeGuard([] { PrintQueue::removeQueue(OtherQueue); });
        Fixture f;
        preparePrinting(f, QStringLiteral("where to?"), 59);
        // The empty result means that no job was made. The message checked next is the only one,
        // so the user is not first asked whether to start printing.
        QCOMPARE(printedOn(f), QString());
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("Several printers are installed and none is the default: choose one "
                                       "in Print Setup on the File menu.")});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
    }

    // The printer confirmed in Print Setup becomes this user's default in
    // ~/.cups/lpoptions: the next print and the next run use it, and so do
    // other programs. The file's other lines stay; nothing system-wide is
    // written.
    void printSetupSetsUserDefault()
    {
        PrintQueue::addQueue(OtherQueue);
        const auto remove = qScopeGuard([] { PrintQueue::removeQueue(OtherQueue); });
        // Both lines carry options, so the comparison after the dialog shows that only the words
        // Default and Dest change places, while each queue keeps its own options.
        writeLpoptions("Default scriblet-test sides=one-sided\nDest scriblet-other media=A4\n");
        // The word "absent" tells a file that does not exist from an empty one, so creating the
        // system-wide file would be noticed as well as changing it.
        const QByteArray systemBefore = [] {
            QFile f(QStringLiteral("/etc/cups/lpoptions"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("absent");
        }();
        {
            // The inner block destroys this fixture before the next one is built, much as if the
            // program had been closed and started again.
            Fixture f;
            preparePrinting(f, QStringLiteral("chosen"), 59);
            QString shownOn;
            f.dialogs.onPrintSetup = [&](PrintSetupChoice &choice) {
                shownOn = choice.printer;
                choice.printer = OtherQueue;
                return true;
            };
            f.parts().printSetup().run();
            // The dialog has to open on the default that was in force before, not on the first
            // printer of its list.
            QCOMPARE(shownOn, Queue);
            QCOMPARE(readLpoptions(),
                QByteArray("Dest scriblet-test sides=one-sided\nDefault scriblet-other media=A4\n"));
            QCOMPARE(lpstatDefault(), QStringLiteral("system default destination: scriblet-other"));
            QCOMPARE(printedOn(f), OtherQueue);
        }
        // This fixture gets no dialog handler and no choice of its own, so the printer can come
        // only from what was saved.
        Fixture next;
        preparePrinting(next, QStringLiteral("next run"), 59);
        QCOMPARE(printedOn(next), OtherQueue);
        QFile system(QStringLiteral("/etc/cups/lpoptions"));
        QCOMPARE(system.open(QIODevice::ReadOnly) ? system.readAll() : QByteArray("absent"), systemBefore);
    }

    // Another installed printer picked, then Cancel: the file stays as it
    // was, byte for byte, and the next print goes where it went before.
    void printSetupCancelledKeepsDefault()
    {
        PrintQueue::addQueue(OtherQueue);
        const auto remove = qScopeGuard([] { PrintQueue::removeQueue(OtherQueue); });
        const QByteArray before("Default scriblet-test\nDest scriblet-other media=A4\n");
        writeLpoptions(before);
        Fixture f;
        preparePrinting(f, QStringLiteral("x"), 59);
        // The handler picks the other printer before it cancels; without a changed choice the test
        // could not show that Cancel discards it.
        f.dialogs.onPrintSetup = [](PrintSetupChoice &choice) {
            choice.printer = OtherQueue;
            return false;
        };
        f.parts().printSetup().run();
        QCOMPARE(f.dialogs.printSetups, 1);
        // The comparison is exact, so the dialog has to offer both queues, in this order.
        QCOMPARE(f.dialogs.printSetupOffers[0].printers, (QStringList{OtherQueue, Queue}));
        QCOMPARE(readLpoptions(), before);
        QCOMPARE(printedOn(f), Queue);
    }

    // An instance line (a queue's named set of options) is not a printer of
    // its own: a user with one printer is not asked to choose.
    void instanceIsNotAPrinter()
    {
        writeLpoptions("Dest scriblet-test/draft copies=2\n");
        Fixture f;
        preparePrinting(f, QStringLiteral("one printer"), 59);
        QCOMPARE(printedOn(f), Queue);
        QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Start printing now?")});
        f.parts().printSetup().run();
        // If no dialog was recorded, value(0) gives an empty offer and the comparison fails, where
        // an index would go out of range.
        QCOMPARE(f.dialogs.printSetupOffers.value(0).printers, QStringList{Queue});
    }

    // The printer chosen in Print Setup is removed before Print: one clear
    // message, no question first, and no job anywhere.
    void chosenPrinterRemovedBeforePrint()
    {
        PrintQueue::addQueue(OtherQueue);
        auto remove = qScopeGuard([] { PrintQueue::removeQueue(OtherQueue); });
        Fixture f;
        preparePrinting(f, QStringLiteral("gone"), 59);
        f.dialogs.onPrintSetup = [](PrintSetupChoice &choice) {
            choice.printer = OtherQueue;
            return true;
        };
        f.parts().printSetup().run();
        // The queue is removed by hand on the next line, in the middle of the test, so the guard
        // must not remove it again at the end. Until here it covers an early return.
        remove.dismiss();
        PrintQueue::removeQueue(OtherQueue);
        // The listing is taken after the queue is gone and just before the print, so any job found
        // later must come from this print.
        const QStringList jobs = PrintQueue::jobs();
        const int completed = PrintQueue::completedOn(Queue);
        f.parts().printJob().print();
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("The printer \"scriblet-other\" chosen in Print Setup is no longer "
                                       "installed: choose another in Print Setup on the File menu.")});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        // No job is expected, so a passing test waits here for the whole time given.
        QVERIFY(PrintQueue::waitForJob(jobs, 1500).isEmpty());
        QCOMPARE(PrintQueue::completedOn(Queue), completed);
        QCOMPARE(PrintQueue::pendingJobs(), QString());
    }

    // The rows fix how the text is rewritten when q becomes the default. The first plain line for
    // q turns into the Default line where it stands, any other Default line turns into Dest, and
    // options and unrelated lines stay. If q has no line of its own, one is added at the end.
    void lpoptionsDefaultLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("Default q\n");
        QTest::newRow("another default becomes a Dest")
            << QByteArray("Default p sides=two-sided-long-edge\n")
            << QByteArray("Dest p sides=two-sided-long-edge\nDefault q\n");
        // The line for q/draft names an instance, not the queue itself, so it is passed over and
        // the plain line for q is changed.
        QTest::newRow("the queue's own options stay")
            << QByteArray("Dest q/draft copies=2\nDest q media=A4\n")
            << QByteArray("Dest q/draft copies=2\nDefault q media=A4\n");
        QTest::newRow("the queue's Dest line first, other lines after") << QByteArray(
            "Dest q media=A4\nDest p\n# mine\n") << QByteArray("Default q media=A4\nDest p\n# mine\n");
        QTest::newRow("two lines for the queue: the first is the one Default")
            << QByteArray("Dest q media=A4\nDefault q sides=one-sided\n")
            << QByteArray("Default q media=A4\nDest q sides=one-sided\n");
        // Names are compared as a whole: qq only begins with q, so its line is left alone and a
        // new one is added.
        QTest::newRow("a longer name is another queue")
            << QByteArray("Dest qq media=A4\n") << QByteArray("Dest qq media=A4\nDefault q\n");
        // The default is already right, and the only change is the line end added after the last
        // line.
        QTest::newRow("other lines and no final line end")
            << QByteArray("# mine\nDefault q") << QByteArray("# mine\nDefault q\n");
    }
    void lpoptionsDefaultLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // Only text goes in and comes out, so neither a queue named q nor a file is needed.
        QCOMPARE(PrintService::withDefault(before, QStringLiteral("q")), after);
    }

private:
    QByteArray m_printer;
};

QTEST_MAIN(PrintingDefaultsTest)
#include "tst_printing_defaults.moc"
