#include "printtest.h"

#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "widgets/textview.h"

#include <QtTest>

// Run where no printer can be reached: the print service is down, or it runs
// without any queue. Every print request then says so once.
class PrintingUnavailableTest : public QObject {
    Q_OBJECT
private slots:
    // Without a server of its own the test would ask the machine's.
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QFAIL("runs against a print server without queues (scripts/print-queue.sh run --no-queue -- "
                  "tst_printing_unavailable) or a CUPS_SERVER that does not exist");
    }

    void oneMessage_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("printLines");
        QTest::newRow("Print, not configured") << false << 0;
        QTest::newRow("Print, configured") << false << 59;
        QTest::newRow("Print Selected") << true << 0;
    }
    void oneMessage()
    {
        QFETCH(bool, selected);
        QFETCH(int, printLines);
        Fixture f;
        preparePrinting(f, QStringLiteral("a\r\nb"), printLines);
        f.view().setSelStart(0);
        f.view().setSelLength(1);
        const QByteArray iniBefore = f.readFile(".ini");
        if (selected)
            f.parts().printJob().printSelected();
        else
            f.parts().printJob().print();
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("No printer is installed, or the print service is not running.")});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        QCOMPARE(f.boxes.messages[0].title, f.parts().messages().title());
        QCOMPARE(f.parts().linesPerPage().count(), printLines);
        QCOMPARE(f.readFile(".ini"), iniBefore);
        QVERIFY(!f.parts().printJob().selectionOnly());
    }

    // The dialog cannot open for want of a printer: its place says so, as
    // the system's own dialog would; the window comes back as it was.
    void printSetupSaysWhyInItsPlace()
    {
        Fixture f;
        preparePrinting(f, QStringLiteral("a"), 0);
        f.window->setTopmost(true);
        f.dialogs.onPrintSetup = [](PrintSetupChoice &) { return true; };
        f.parts().printSetup().run();
        QCOMPARE(f.dialogs.printSetups, 0);
        QCOMPARE(f.boxes.messageTexts(),
            QStringList{QStringLiteral("No printer is installed, or the print service is not running.")});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        QCOMPARE(f.boxes.messages[0].title, QStringLiteral("Print Setup"));
        QVERIFY(f.window->isTopmost());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&f.view()));
        f.parts().printJob().print();
        QCOMPARE(f.boxes.messages.size(), 2);
    }
};

QTEST_MAIN(PrintingUnavailableTest)
#include "tst_printing_unavailable.moc"
