#include "editing/changewatcher.h"
#include "printtest.h"

#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "shell/sessionend.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A print service that takes every connection and never says a word: the
// socket listens, and nothing on it is ever accepted or read.
class PrintingSilentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QByteArray path = m_dir.filePath(QStringLiteral("silent.sock")).toLocal8Bit();
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(m_socket, 64), 0);
        // Read by the print system once, on its first use.
        qputenv("CUPS_SERVER", path);
        qputenv("PRINTER", "scriblet-test");
        qputenv("HOME", m_dir.path().toLocal8Bit());
    }
    void cleanupTestCase() { ::close(m_socket); }

    // Print and Print Setup give up with a message; while they wait, the
    // window goes on handling its events, and another print request made
    // meanwhile returns at once without a word.
    void printGivesUpAndWindowStaysLive_data()
    {
        QTest::addColumn<bool>("setup");
        QTest::newRow("Print") << false;
        QTest::newRow("Print Setup") << true;
    }
    void printGivesUpAndWindowStaysLive()
    {
        QFETCH(bool, setup);
        Fixture f;
        preparePrinting(f, QStringLiteral("a\r\nb"), 59);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        bool othersReturned = false;
        QTimer::singleShot(300, [&] {
            f.parts().printJob().print();
            f.parts().printJob().printSelected();
            f.parts().printSetup().run();
            othersReturned = true;
        });
        if (setup)
            f.parts().printSetup().run();
        else
            f.parts().printJob().print();
        QCOMPARE(f.dialogs.printSetups, 0);
        QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("The print service does not answer.")});
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        QCOMPARE(
            f.boxes.messages[0].title, setup ? QStringLiteral("Print Setup") : f.parts().messages().title());
        QVERIFY2(ticks > 5, qPrintable(QString::number(ticks)));
        QVERIFY(othersReturned);
    }

    // A signal that ends the program while a print or Print Setup waits for
    // the service: the text is saved, the wait ends at once, and no box
    // opens after the end, where nobody is there to answer it.
    void signalWhileWaitingSaves_data()
    {
        QTest::addColumn<bool>("setup");
        QTest::newRow("Print") << false;
        QTest::newRow("Print Setup") << true;
    }
    void signalWhileWaitingSaves()
    {
        QFETCH(bool, setup);
        Fixture f;
        preparePrinting(f, QStringLiteral("keep this"), 59);
        f.parts().changes().markChanged();
        MainWindow &window = *f.window;
        SessionEnd sessionEnd(
            window, SessionEnd::Callbacks{[&window] { window.closeUnattended(); }, [] {}, [] {}});
        connect(
            f.window.get(), &MainWindow::programEnded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        bool returned = false;
        QByteArray savedWhenReturned;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            clock.start();
            if (setup)
                f.parts().printSetup().run();
            else
                f.parts().printJob().print();
            returned = true;
            savedWhenReturned = f.readFile(".dat");
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        QTimer::singleShot(300, [] { ::raise(SIGTERM); });
        QCoreApplication::exec();
        qInfo("the wait returned %lld ms after it started", qint64(clock.elapsed()));
        QVERIFY(returned);
        QCOMPARE(savedWhenReturned, QByteArray("keep this"));
        QCOMPARE(f.boxes.messageTexts(), QStringList());
        QCOMPARE(f.dialogs.printSetups, 0);
    }

private:
    QTemporaryDir m_dir;
    int m_socket = -1;
};

QTEST_MAIN(PrintingSilentTest)
#include "tst_printing_silent.moc"
