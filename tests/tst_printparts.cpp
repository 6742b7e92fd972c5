// The print system's thread and the Print Setup dialog, on their own: a
// call that overruns its time limit does not hold later ones, and the dialog
// keeps the paper chosen across a change of printer.
#include "print/printservice.h"
#include "print/printsetupdialog.h"
#include "print/printworker.h"
#include "values/platformerror.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

#include <condition_variable>
#include <mutex>

class PrintPartsTest : public QObject {
    Q_OBJECT
private slots:
    // A call stuck in the print system is given up after the time limit;
    // the next call runs at once on a thread of its own, not behind it.
    void aStuckCallDoesNotHoldTheNext()
    {
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
        PrintWorker worker;
        QString firstError;
        try {
            worker.run([&] {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return release; });
            });
        } catch (const PlatformError &e) {
            firstError = e.description();
        }
        QCOMPARE(firstError, PrintService::NotAnswering);
        QVERIFY(worker.cutShort());
        bool ran = false;
        QString secondError;
        try {
            worker.run([&] { ran = true; });
        } catch (const PlatformError &e) {
            secondError = e.description();
        }
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        QVERIFY2(ran, qPrintable(secondError));
        QVERIFY(!worker.cutShort());
    }

    // Another printer brings its own papers; the paper shown stays when that
    // printer has it too, else the printer's usual one is shown; the
    // orientation is what the dialog returns.
    void paperStaysAcrossPrinters_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("paper");
        QTest::newRow("the other printer has it") << QStringLiteral("office") << QStringLiteral("Letter");
        QTest::newRow("the other printer lacks it") << QStringLiteral("labels") << QStringLiteral("A6");
    }
    void paperStaysAcrossPrinters()
    {
        QFETCH(QString, to);
        QFETCH(QString, paper);
        const QPageSize a4(QPageSize::A4), letter(QPageSize::Letter), a6(QPageSize::A6);
        PrintSetupOffer offer;
        offer.printers = {QStringLiteral("home"), QStringLiteral("office"), QStringLiteral("labels")};
        offer.papers = {{QStringLiteral("home"), {a4, letter}}, {QStringLiteral("office"), {a4, letter}},
            {QStringLiteral("labels"), {a4, a6}}};
        offer.usualPaper
            = {{QStringLiteral("home"), a4}, {QStringLiteral("office"), a4}, {QStringLiteral("labels"), a6}};
        offer.current = {QStringLiteral("home"), letter, QPageLayout::Landscape};
        PrintSetupDialog dialog(offer, nullptr);
        QCOMPARE(dialog.choice().paper.id(), QPageSize::Letter);
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printerBox"));
        auto *papers = dialog.findChild<QComboBox *>(QStringLiteral("paperBox"));
        QVERIFY(printers && papers);
        printers->setCurrentText(to);
        QCOMPARE(papers->currentText(), paper == QStringLiteral("Letter") ? letter.name() : a6.name());
        const PrintSetupChoice choice = dialog.choice();
        QCOMPARE(choice.printer, to);
        QCOMPARE(choice.paper.name(), papers->currentText());
        QCOMPARE(choice.orientation, QPageLayout::Landscape);
        dialog.findChild<QRadioButton *>(QStringLiteral("portraitButton"))->setChecked(true);
        QCOMPARE(dialog.choice().orientation, QPageLayout::Portrait);
    }
};

QTEST_MAIN(PrintPartsTest)
#include "tst_printparts.moc"
