// The one name a set of notes goes by in the user's folders, and where
// those folders are.
#include "files/noteskey.h"
#include "files/privatefile.h"
#include "store/notesfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

class NotesKeyTest : public QObject {
    Q_OBJECT
private slots:
    void escapes_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << QByteArray("/home/ann/scriblet.dat")
                               << QStringLiteral("home-ann-scriblet.dat");
        // "-" and "\" are escaped, so "/a-b" and "/a/b" never meet.
        QTest::newRow("dash and backslash")
            << QByteArray("/a-b/c\\d.dat") << QStringLiteral("a\\x2db-c\\x5cd.dat");
        QTest::newRow("UTF-8 kept") << QByteArray("/caf\xc3\xa9/n.dat") << QStringLiteral("caf\u00e9-n.dat");
        QTest::newRow("stray bytes escaped") << QByteArray("/caf\xe9/\xc0\xaf\xed\xa0\x80.dat")
                                             << QStringLiteral("caf\\xe9-\\xc0\\xaf\\xed\\xa0\\x80.dat");
        QTest::newRow("control character") << QByteArray("/a\nb.dat") << QStringLiteral("a\\x0ab.dat");
        // Never "." or ".." or a hidden name.
        QTest::newRow("leading dot") << QByteArray("/.notes/x.dat") << QStringLiteral("\\x2enotes-x.dat");
    }
    void escapes()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, key);
        QCOMPARE(NotesKey::fileNameOfPathBytes(path), key);
    }

    // A path too long for a file name keeps its start and a hash of the whole:
    // two such paths that differ only at the end still differ.
    void longPathsStayNamesAndDistinct()
    {
        const QByteArray folder = "/" + QByteArray(300, 'n') + "/\xc3\xa9\xc3\xa9";
        const QString a = NotesKey::fileNameOfPathBytes(folder + "/a.dat");
        const QString b = NotesKey::fileNameOfPathBytes(folder + "/b.dat");
        QVERIFY(a != b);
        QVERIFY(a.toUtf8().size() <= 200);
        QVERIFY(a.startsWith(QString(100, QLatin1Char('n'))));
        QVERIFY(!a.contains(QLatin1Char('/')));
    }

    // Paths of characters that take several bytes each (CJK, emoji): the
    // key with what is added to it stays a file name the system takes, so
    // that the recovery file can be written.
    void wideCharacterPathsGiveFileNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("CJK, 100 characters") << QString(100, QChar(0x6587));
        QTest::newRow("CJK, 300 characters") << QString(300, QChar(0x6587));
        QString emoji;
        for (int i = 0; i < 70; ++i)
            emoji += QString::fromUcs4(U"\U0001F4DD", 1);
        QTest::newRow("emoji, 70 characters") << emoji;
    }
    void wideCharacterPathsGiveFileNames()
    {
        QFETCH(QString, folder);
        const QString key = NotesKey::fileNameOfPathBytes("/" + folder.toUtf8() + "/scriblet.dat");
        QTemporaryDir dir;
        const QString recovery = dir.filePath(key + QStringLiteral(".recovery"));
        PrivateFile::write(recovery, "typed");
        QCOMPARE(PrivateFile::read(recovery, 100), std::optional<QByteArray>("typed"));
    }

    // Every way to the same data file gives the same key: a link to the file,
    // a link to its folder, the folder held open by a descriptor.
    void linksAndDescriptorsMeet()
    {
        QTemporaryDir dir;
        const QString real = dir.path() + QStringLiteral("/real");
        QVERIFY(QDir().mkdir(real));
        const QString data = real + QStringLiteral("/scriblet.dat");
        QFile(data).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(real, dir.path() + QStringLiteral("/folderlink")));
        QVERIFY(QFile::link(data, dir.path() + QStringLiteral("/filelink.dat")));
        const int fd = ::open(QFile::encodeName(real).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(fd >= 0);

        const QString key = NotesKey::of(data).fileName();
        QCOMPARE(NotesKey::of(dir.path() + QStringLiteral("/folderlink/scriblet.dat")).fileName(), key);
        QCOMPARE(NotesKey::of(dir.path() + QStringLiteral("/filelink.dat")).fileName(), key);
        QCOMPARE(NotesKey::of(QStringLiteral("/proc/self/fd/%1/scriblet.dat").arg(fd)).fileName(), key);
        // Not written yet: the folder's links are still followed.
        QCOMPARE(NotesKey::of(dir.path() + QStringLiteral("/folderlink/new.dat")).fileName(),
            NotesKey::of(real + QStringLiteral("/new.dat")).fileName());
        ::close(fd);
    }

    void foldersFollowXdg_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("stateFolder");
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("set") << QByteArray("/s") << QByteArray("/d") << QStringLiteral("/s/scriblet")
                             << QStringLiteral("/d/scriblet");
        QTest::newRow("unset") << QByteArray() << QByteArray() << QStringLiteral("/h/.local/state/scriblet")
                               << QStringLiteral("/h/.local/share/scriblet");
        // A relative value is ignored, as the XDG rules say.
        QTest::newRow("relative") << QByteArray("rel") << QByteArray("rel")
                                  << QStringLiteral("/h/.local/state/scriblet")
                                  << QStringLiteral("/h/.local/share/scriblet");
    }
    void foldersFollowXdg()
    {
        QFETCH(QByteArray, state);
        QFETCH(QByteArray, data);
        QFETCH(QString, stateFolder);
        QFETCH(QString, dataFolder);
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", "/h");
        qputenv("XDG_STATE_HOME", state);
        qputenv("XDG_DATA_HOME", data);
        const NotesFolders folders = NotesFolders::ofUser();
        qputenv("HOME", home);
        QCOMPARE(folders.state, stateFolder);
        QCOMPARE(folders.data, dataFolder);
        QCOMPARE(folders.recoveryPath(NotesKey::of(QStringLiteral("/k"))),
            stateFolder + QStringLiteral("/k.recovery"));
        QCOMPARE(folders.versionsFolder(NotesKey::of(QStringLiteral("/k"))),
            dataFolder + QStringLiteral("/versions/k"));
    }
};

QTEST_MAIN(NotesKeyTest)
#include "tst_noteskey.moc"
