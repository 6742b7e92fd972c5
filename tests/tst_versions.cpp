// The earlier versions' names and bounds: the newest 50, one a day for 90
// days beyond them, 4 MB in all, the newest always.
#include "store/versions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed moment handed to keep() and prune(), so names and ages do not depend on the clock during
// the run.
const QDateTime Now(QDate(2026, 12, 24), QTime(12, 0));

/// One version per entry, oldest first: taken that many days before Now
/// (and seconds apart), of that many bytes.
struct Kept {
    int daysAgo;
    int bytes = 10;
};

// Returns the file names in the order kept, so an index into the list of entries also picks the
// name.
QStringList keepAll(const Versions &versions, const QList<Kept> &all)
{
    QStringList names;
    int serial = 0;
    for (const Kept &k : all) {
        // The serial number in front makes neighbours differ, as keep() stores nothing when the
        // bytes equal the newest version.
        QByteArray bytes = QByteArray::number(++serial).leftJustified(k.bytes, '.');
        // Serial 1 falls 9999 seconds before noon, at 09:13:21, and serial 60 at 09:14:20. Entries
        // of one day thus rise in age order and stay before Now on the same date.
        const QString path = versions.keep(bytes, Now.addDays(-k.daysAgo).addSecs(serial - 10000));
        names << QFileInfo(path).fileName();
    }
    return names;
}

} // namespace

class VersionsTest : public QObject {
    Q_OBJECT
private slots:
    void pruning_data()
    {
        QTest::addColumn<QList<Kept>>("kept");
        QTest::addColumn<QList<int>>("left"); ///< indexes into kept that stay
        QList<int> newest50;
        for (int i = 10; i < 60; ++i)
            newest50 << i;
        const QList<Kept> sixtyToday(60, Kept{0});
        QTest::newRow("60 today: the newest 50") << sixtyToday << newest50;

        QList<Kept> olderDays;
        // Ten versions, from 50 days ago down to 5, none sharing a day; with today's 50 they make
        // 60.
        for (int day = 10; day > 0; --day)
            olderDays << Kept{day * 5};
        olderDays += QList<Kept>(50, Kept{0});
        QList<int> all;
        for (int i = 0; i < 60; ++i)
            all << i;
        QTest::newRow("one on each older day: all") << olderDays << all;

        QList<Kept> twoADay = {{3}, {3}, {2}, {2}};
        twoADay += QList<Kept>(50, Kept{0});
        // Entries 0 and 1 share a day, as do 2 and 3, and the second of a pair is the newer.
        QList<int> newestOfEachDay = {1, 3};
        for (int i = 4; i < 54; ++i)
            newestOfEachDay << i;
        QTest::newRow("two on an older day: the newer") << twoADay << newestOfEachDay;

        QList<Kept> tooOld = {{91}, {89}};
        tooOld += QList<Kept>(50, Kept{0});
        QList<int> within90;
        for (int i = 1; i < 52; ++i)
            within90 << i;
        QTest::newRow("older than 90 days beyond the 50: gone") << tooOld << within90;
        // Three versions never get beyond the newest 50, so their age does not count.
        QTest::newRow("older than 90 days among the 50: kept")
            << QList<Kept>{{200}, {100}, {0}} << QList<int>{0, 1, 2};

        const int mb = 1 << 20;
        // From the newest back the sizes add up to 1, 2.5 and 3 MB; entry 1 would make 4.5. Entry
        // 0 would still fit beside the three, but it is older than the one dropped and goes too.
        QTest::newRow("4 MB in all: older ones go first") << QList<Kept>{{0, mb}, {0, 3 * mb / 2},
            {0, mb / 2}, {0, 3 * mb / 2}, {0, mb}} << QList<int>{2, 3, 4};
        QTest::newRow("the newest stays whatever its size")
            << QList<Kept>{{0, 10}, {0, 5 * mb}} << QList<int>{1};
    }
    void pruning()
    {
        QFETCH(QList<Kept>, kept);
        QFETCH(QList<int>, left);
        QTemporaryDir dir;
        Versions versions;
        versions.setFolder(dir.path() + QStringLiteral("/scriblet/versions/key"));
        const QStringList names = keepAll(versions, kept);
        // Stands for an unfinished write that prune() has to clear away. It comes after keepAll()
        // because the folder must exist first.
        QFile(versions.folder() + QStringLiteral("/20261224-120000-009.dat.tmp")).open(QIODevice::WriteOnly);
        versions.prune(Now);
        QVERIFY(!QFile::exists(versions.folder() + QStringLiteral("/20261224-120000-009.dat.tmp")));
        QStringList expected;
        for (int i : left)
            expected << names[i];
        // The indexes in left rise, so this also checks that names() lists the oldest first.
        QCOMPARE(versions.names(), expected);
    }

    // Names sort by age; two in one second never meet; a version equal to
    // the newest is not kept twice.
    void namesAndRepeats()
    {
        QTemporaryDir dir;
        Versions versions;
        versions.setFolder(dir.path() + QStringLiteral("/scriblet/versions/key"));
        QCOMPARE(QFileInfo(versions.keep("a", Now)).fileName(), QStringLiteral("20261224-120000-001.dat"));
        QCOMPARE(QFileInfo(versions.keep("b", Now)).fileName(), QStringLiteral("20261224-120000-002.dat"));
        // An empty path reports that nothing was stored.
        QCOMPARE(versions.keep("b", Now.addSecs(5)), QString());
        // These bytes equal an older version but not the newest, b, so they are kept. The number
        // restarts at 001 with the new second.
        QCOMPARE(QFileInfo(versions.keep("a", Now.addSecs(5))).fileName(),
            QStringLiteral("20261224-120005-001.dat"));
        QCOMPARE(versions.names().size(), 3);
    }
};

QTEST_MAIN(VersionsTest)
#include "tst_versions.moc"
