#include "files/writerthread.h"

#include <QStringList>
#include <QtTest>

#include <future>
#include <mutex>

// The jobs are held at a gate (a promise the test fulfils), so that every
// check is about order, never about time.
class WriterThreadTest : public QObject {
    Q_OBJECT
private slots:
    // A job queued while one of the same name waits replaces it; names run in
    // the order first queued; finish() waits for all of them.
    void newestJobPerNameInQueueOrder()
    {
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        std::mutex mutex;
        QStringList done;
        const auto job = [&](const QString &what) {
            return [&, what] {
                std::lock_guard lock(mutex);
                done << what;
            };
        };
        WriterThread writes;
        writes.submit(QStringLiteral("gate"), [open] { open.wait(); });
        writes.submit(QStringLiteral("backup"), job(QStringLiteral("backup 1")));
        writes.submit(QStringLiteral("settings"), job(QStringLiteral("settings 1")));
        writes.submit(QStringLiteral("backup"), job(QStringLiteral("backup 2")));
        QVERIFY(!writes.finish(0)); // held at the gate
        gate.set_value();
        QVERIFY(writes.finish());
        QCOMPARE(done, (QStringList{"backup 2", "settings 1"}));
    }

    // A job the disk holds up does not hold up the end beyond its limit: the
    // destructor returns and the job finishes on its own later.
    void endDoesNotWaitForAHeldJobForever()
    {
        std::promise<void> gate, ran;
        std::shared_future<void> open = gate.get_future().share();
        std::future<void> finished = ran.get_future();
        {
            WriterThread writes;
            writes.submit(QStringLiteral("held"), [open, &ran] {
                open.wait();
                ran.set_value();
            });
            QVERIFY(!writes.finish(0));
        } // held up already: the end lets go without waiting again
        gate.set_value();
        finished.wait();
    }
};

QTEST_MAIN(WriterThreadTest)
#include "tst_writerthread.moc"
