// The earlier versions' names and bounds: the newest 50, one a day for 90
// days beyond them, 4 MB in all, the newest always.
#include "store/versions.h"

#include "files/privatefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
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

QStringList keepAll(const Versions &versions, const QList<Kept> &all)
{
    QStringList names;
    int serial = 0;
    for (const Kept &k : all) {
        QByteArray bytes = QByteArray::number(++serial).leftJustified(k.bytes, '.');
        const QString path
            = versions.keep(bytes, Now.addDays(-k.daysAgo).addSecs(serial - 10000), KeptBecause::Save);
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

    // A name records the order, the time in UTC, the cause and the size; a
    // version equal to the newest is not kept twice; two in one second never
    // meet.
    void namesAndRepeats()
    {
        QTemporaryDir dir;
        Versions versions;
        versions.setFolder(dir.path() + QStringLiteral("/scriblet/versions/key"));
        const QDateTime utc(QDate(2026, 12, 24), QTime(20, 13, 5), QTimeZone::utc());
        const QDateTime berlin = utc.toTimeZone(QTimeZone("Europe/Berlin"));
        QCOMPARE(QFileInfo(versions.keep("abc", berlin, KeptBecause::Save)).fileName(),
            QStringLiteral("000001-20261224T201305Z-save-3.dat"));
        QCOMPARE(QFileInfo(versions.keep("b", utc, KeptBecause::Outside)).fileName(),
            QStringLiteral("000002-20261224T201305Z-outside-1.dat"));
        QCOMPARE(versions.keep("b", utc.addSecs(5), KeptBecause::Exit), QString());
        QCOMPARE(QFileInfo(versions.keep("a", utc.addSecs(5), KeptBecause::UnsavedTyping)).fileName(),
            QStringLiteral("000003-20261224T201310Z-unsaved-1.dat"));
        const QList<Version> kept = versions.list();
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept[0].why, KeptBecause::Save);
        QCOMPARE(kept[0].kept, utc);
        QCOMPARE(kept[0].size, 3);
        QCOMPARE(kept[2].why, KeptBecause::UnsavedTyping);
        QCOMPARE(versions.read(kept[0], 100), QByteArray("abc"));
    }

    // Every cause comes back from its name as it was kept.
    void causesRoundTrip()
    {
        QTemporaryDir dir;
        Versions versions;
        versions.setFolder(dir.path() + QStringLiteral("/scriblet/versions/key"));
        const QList<KeptBecause> all{KeptBecause::Save, KeptBecause::Exit, KeptBecause::Clear,
            KeptBecause::QuickExit, KeptBecause::Outside, KeptBecause::UnsavedTyping, KeptBecause::Restore};
        for (qsizetype i = 0; i < all.size(); ++i)
            versions.keep(QByteArray::number(i), Now, all[i]);
        QList<KeptBecause> read;
        for (const Version &v : versions.list())
            read << v.why;
        QCOMPARE(read, all);
    }

    // Versions kept before: older than every one kept since, whatever their
    // names say, with no cause. A planted name from the future or a clock set
    // back never makes the version just kept look older, nor prunes it.
    void olderFormAndClock()
    {
        QTemporaryDir dir;
        Versions versions;
        versions.setFolder(dir.path() + QStringLiteral("/scriblet/versions/key"));
        PrivateFile::makeFolder(versions.folder(), 3);
        const QByteArray nearlyFull(Versions::MaxTotalBytes - 2, 'x');
        QVERIFY(
            PrivateFile::create(versions.folder() + QStringLiteral("/20991231-235959-999.dat"), nearlyFull));
        QVERIFY(PrivateFile::create(versions.folder() + QStringLiteral("/20261224-120000-001.dat"), "old"));
        QVERIFY(PrivateFile::create(versions.folder() + QStringLiteral("/notes.txt.dat"), "other"));
        QList<Version> kept = versions.list();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].name, QStringLiteral("20261224-120000-001.dat"));
        QCOMPARE(kept[0].why, KeptBecause::Earlier);
        QCOMPARE(kept[0].kept, Now);
        QCOMPARE(kept[1].size, nearlyFull.size());

        const QString first = versions.keep("new", Now, KeptBecause::Save);
        // A day back: the clock was set back, or summer time ended.
        const QString second = versions.keep("newer", Now.addDays(-1), KeptBecause::Save);
        kept = versions.list();
        QCOMPARE(kept.last().name, QFileInfo(second).fileName());
        QCOMPARE(kept[kept.size() - 2].name, QFileInfo(first).fileName());
        // The planted one is the oldest and over the bound: it went.
        QVERIFY(!QFile::exists(versions.folder() + QStringLiteral("/20991231-235959-999.dat")));
        QVERIFY(QFile::exists(versions.folder() + QStringLiteral("/notes.txt.dat")));
    }

    // A save does not read the folder's names again while the folder is as
    // the program left it, but a version added or removed by hand since is
    // seen: the next keeps its order after it, or the bound counts without it.
    void changedByHandIsSeen()
    {
        QTemporaryDir dir;
        Versions versions;
        versions.setFolder(dir.path() + QStringLiteral("/scriblet/versions/key"));
        versions.keep("a", Now, KeptBecause::Save);
        // Past the file system's time stamps' granularity, so that the
        // change by hand leaves a stamp of its own.
        QTest::qWait(20);
        const QString byHand = versions.folder() + QStringLiteral("/000099-20261224T100000Z-save-1.dat");
        QVERIFY(PrivateFile::create(byHand, "h"));
        QVERIFY(QFileInfo(versions.keep("b", Now, KeptBecause::Save))
                    .fileName()
                    .startsWith(QStringLiteral("000100-")));
        QTest::qWait(20);
        QVERIFY(QFile::remove(byHand));
        // The newest now is "b" again: the same bytes are not kept twice.
        QCOMPARE(versions.keep("b", Now, KeptBecause::Save), QString());
        QCOMPARE(versions.list().size(), 2);
    }
};

QTEST_MAIN(VersionsTest)
#include "tst_versions.moc"
