/*
 * Checks that a second claim on the same notes is refused while the first holder lives, and that
 * different notes can be claimed beside it. A path goes through NotesKey::of to become a key, and
 * InstanceLock::claim then answers whether the lock object holds that key. Two lock objects on one
 * lock folder stand in for two running programs, all within one process.
 */
#include "files/noteskey.h"
#include "ipc/instancelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Two claims meet when they name the same notes, however they reach them.
class InstanceLockTest : public QObject {
    Q_OBJECT
private slots:
    void claims_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("secondRefused");
        // Nothing creates app/scriblet.dat, so this row also needs a key for a file that does not
        // exist.
        QTest::newRow("same data file") << "app/scriblet.dat"
                                        << "app/scriblet.dat" << true;
        QTest::newRow("through a folder link") << "app/scriblet.dat"
                                               << "applink/scriblet.dat" << true;
        QTest::newRow("data files linked to one file") << "one/scriblet.dat"
                                                       << "two/scriblet.dat" << true;
        QTest::newRow("a link to notes not written yet") << "three/scriblet.dat"
                                                         << "synced/later.dat" << true;
        QTest::newRow("other notes") << "app/scriblet.dat"
                                     << "one/scriblet.dat" << false;
        QTest::newRow("other notes in the same folder") << "synced/notes.dat"
                                                        << "synced/later.dat" << false;
    }
    void claims()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, secondRefused);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        for (const char *folder : {"app", "one", "two", "three", "synced"})
            QVERIFY(QDir(root).mkdir(QLatin1String(folder)));
        QFile notes(root + QStringLiteral("synced/notes.dat"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        QVERIFY(QFile::link(root + QStringLiteral("app"), root + QStringLiteral("applink")));
        QVERIFY(QFile::link(
            root + QStringLiteral("synced/notes.dat"), root + QStringLiteral("one/scriblet.dat")));
        // This link is relative to its own folder, the one above absolute; both end at
        // synced/notes.dat and must give equal keys.
        QVERIFY(
            QFile::link(QStringLiteral("../synced/notes.dat"), root + QStringLiteral("two/scriblet.dat")));
        // The target is never created, so the link dangles, yet it has to give the same key as
        // synced/later.dat itself.
        QVERIFY(QFile::link(
            root + QStringLiteral("synced/later.dat"), root + QStringLiteral("three/scriblet.dat")));

        InstanceLock a(root + QStringLiteral("locks")), b(root + QStringLiteral("locks"));
        QVERIFY(a.claim(NotesKey::of(root + first)));
        // claim() returns true on success, hence the negation: with other notes, b gets its claim
        // while a still holds the first.
        QCOMPARE(!b.claim(NotesKey::of(root + second)), secondRefused);
        QVERIFY(a.claim(NotesKey::of(root + first))); // held already
    }

    // The claim ends with its holder; it leaves no file behind.
    void releasedWithTheHolder()
    {
        QTemporaryDir dir, locks;
        const QString data = dir.path() + QStringLiteral("/scriblet.dat");
        {
            InstanceLock a(locks.path());
            QVERIFY(a.claim(NotesKey::of(data)));
            // Both holders end at the closing brace, before c tries the same key.
            InstanceLock b(locks.path());
            QVERIFY(!b.claim(NotesKey::of(data)));
        }
        InstanceLock c(locks.path());
        QVERIFY(c.claim(NotesKey::of(data)));
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
};

QTEST_MAIN(InstanceLockTest)
#include "tst_instancelock.moc"
