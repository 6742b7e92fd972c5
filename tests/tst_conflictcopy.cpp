/*
 * Checks two functions: isCopyOf, which judges from two bare names whether the first is a sync
 * engine's conflict copy of the second, and beside, which lists the copies next to a given path.
 * The name rules are a table of rows run through one comparison, so another naming form needs only
 * another row. The folder check uses real entries in a temporary directory, because its result
 * also depends on entry type and order.
 */
#include "store/conflictcopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class ConflictCopyTest : public QObject {
    Q_OBJECT
private slots:
    void recognisesTheEnginesNames_data()
    {
        // Column names and types must agree with the QFETCH lines in the test below; a mismatch
        // shows only at run time.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("copy");
        const QString notes = QStringLiteral("notes.dat");
        // The mark sits before the extension: without ".sync-conflict-20261224-211500-ABCDEF7" the
        // name is notes.dat again.
        QTest::newRow("syncthing") << "notes.sync-conflict-20261224-211500-ABCDEF7.dat" << notes << true;
        QTest::newRow("syncthing, no extension")
            << "notes.sync-conflict-20261224-211500-ABCDEF7" << QStringLiteral("notes") << true;
        QTest::newRow("syncthing, two dots")
            << "my.notes.sync-conflict-20261224-211500-ABCDEF7.dat" << QStringLiteral("my.notes.dat") << true;
        // The device part has three characters here, against seven in the accepted rows.
        QTest::newRow("syncthing, short device")
            << "notes.sync-conflict-20261224-211500-ABC.dat" << notes << false;
        QTest::newRow("syncthing, other file")
            << "other.sync-conflict-20261224-211500-ABCDEF7.dat" << notes << false;
        QTest::newRow("syncthing, other extension")
            << "notes.sync-conflict-20261224-211500-ABCDEF7.bak" << notes << false;
        QTest::newRow("syncthing, its temporary file")
            << ".syncthing.notes.sync-conflict-20261224-211500-ABCDEF7.dat.tmp" << notes << false;
        QTest::newRow("nextcloud") << "notes (conflicted copy 2026-12-24 211500).dat" << notes << true;
        QTest::newRow("nextcloud with user")
            << "notes (conflicted copy alice 2026-12-24 211500).dat" << notes << true;
        QTest::newRow("nextcloud, older") << "notes_conflict-20261224-211500.dat" << notes << true;
        QTest::newRow("dropbox") << "notes (Alice's conflicted copy 2026-12-24).dat" << notes << true;
        QTest::newRow("dropbox, numbered")
            << "notes (Alice's conflicted copy 2026-12-24 (1)).dat" << notes << true;
        QTest::newRow("dropbox, no computer") << "notes (conflicted copy 2026-12-24).dat" << notes << true;
        QTest::newRow("the file itself") << notes << notes << false;
        QTest::newRow("a backup") << "notes.bak" << notes << false;
        // Taking the mark out leaves notes.dat.old, so text after the extension must count as a
        // difference.
        QTest::newRow("mark in the middle")
            << "notes.sync-conflict-20261224-211500-ABCDEF7.dat.old" << notes << false;
        // The original has to be matched literally: read as a regular expression, a+(b) would
        // match "ab" but not itself.
        QTest::newRow("name with pattern characters")
            << "a+(b).sync-conflict-20261224-211500-ABCDEF7.dat" << QStringLiteral("a+(b).dat") << true;
        // The tail of this name is a valid copy of notes.dat, so a match not tied to the start
        // would wrongly accept it.
        QTest::newRow("another name ending in the name")
            << "work-notes.sync-conflict-20261224-211500-ABCDEF7.dat" << notes << false;
        QTest::newRow("another name ending in the name, dropbox")
            << "work-notes (Alice's conflicted copy 2026-12-24).dat" << notes << false;
        QTest::newRow("the name with only the extension doubled") << "notes.dat.dat" << notes << false;
        // As a regular expression a+b matches "aab", so an unescaped original would give true
        // here.
        QTest::newRow("pattern characters do not match others")
            << "aab.sync-conflict-20261224-211500-ABCDEF7.dat" << QStringLiteral("a+b.dat") << false;
    }
    void recognisesTheEnginesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, original);
        QFETCH(bool, copy);
        QCOMPARE(ConflictCopy::isCopyOf(name, original), copy);
    }

    // Beside the notes, among other files: the copies that are files, in
    // name order; a folder or a link named as a copy is none, nor a copy of
    // another file.
    void findsTheCopiesBesideTheFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        auto make = [&](const QString &name) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
        };
        const QString older = QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEF7.dat");
        const QString newer = QStringLiteral("notes (conflicted copy 2026-12-25 080000).dat");
        const QString dropbox = QStringLiteral("notes (Alice's conflicted copy 2026-12-26).dat");
        // Made out of name order, whichever way the folder lists them.
        for (const QString &name :
            {QStringLiteral("notes.dat"), newer, dropbox, older, QStringLiteral("notes.bak"),
                QStringLiteral("work-notes.sync-conflict-20261224-211500-ABCDEF7.dat")})
            QVERIFY(make(name));
        for (int i = 0; i < 200; ++i)
            QVERIFY(make(QStringLiteral("other%1.txt").arg(i)));
        // The name is a valid copy name, one second later than the older copy to avoid a clash, so
        // only the entry's type can exclude it.
        QVERIFY(dir.mkdir(QStringLiteral("notes.sync-conflict-20261224-211501-ABCDEF7.dat")));
        // The target is a real copy, so code that followed the link would count it as a file.
        QVERIFY(QFile::link(
            dir.filePath(older), dir.filePath(QStringLiteral("notes_conflict-20261224-211502.dat"))));
        // Name order, not date order: after "notes" a space sorts before a dot, and then "(A"
        // before "(c".
        const QStringList expected{dir.filePath(dropbox), dir.filePath(newer), dir.filePath(older)};
        QCOMPARE(ConflictCopy::beside(dir.filePath(QStringLiteral("notes.dat"))), expected);
        QCOMPARE(ConflictCopy::beside(dir.filePath(QStringLiteral("none.dat"))), QStringList());
    }
};

QTEST_MAIN(ConflictCopyTest)
#include "tst_conflictcopy.moc"
