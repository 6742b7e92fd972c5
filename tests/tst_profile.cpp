/*
 * Checks an ini settings file at three levels: turning numbers into text and back, reading and
 * writing one key by section and name, and the Settings object on top of both. Most cases put
 * exact bytes in a file, make a few calls and compare the bytes afterwards, so blanks, line ends
 * and key order all count. They share one p.ini that lasts from test to test, so each user of it
 * first writes its whole content or removes it. Files that are unfit as settings are made in a
 * folder of their own.
 */
#include "files/atomicfile.h"
#include "files/privateprofile.h"
#include "store/settings.h"
#include "values/numbertext.h"
#include "values/platformerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace PrivateProfile;

class ProfileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file() const { return dir.path() + QStringLiteral("/p.ini"); }
    // Truncates first, so nothing from an earlier test stays. The bytes are on disk on return,
    // because the destructor of f closes the file. A failed QVERIFY here leaves only this helper:
    // the test is marked failed, but its caller runs on.
    void write(const QByteArray &content)
    {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray read()
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Looks the path up anew on each call, so a file put in place of the old one shows as another
    // number; 0 means there is no file to ask about.
    ino_t inode()
    {
        struct stat st { };
        return ::stat(QFile::encodeName(file()).constData(), &st) == 0 ? st.st_ino : 0;
    }

private slots:
    void numberForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("text");
        // A number that is not negative gets a blank where the minus sign would stand, as in " 57"
        // against "-1".
        QTest::newRow("zero") << 0.0 << false << " 0";
        QTest::newRow("on") << -1.0 << false << "-1";
        QTest::newRow("positive") << 57.0 << false << " 57";
        QTest::newRow("size") << 9.75 << true << " 9.75";
        QTest::newRow("panel size") << 7.8 << true << " 7.8";
        QTest::newRow("whole size") << 12.0 << true << " 12";
        QTest::newRow("negative size") << -2.5 << true << "-2.5";
    }
    void numberForms()
    {
        QFETCH(double, value);
        QFETCH(bool, single);
        QFETCH(QString, text);
        QCOMPARE(single ? NumberText::fromSingle(float(value)) : NumberText::fromInt((long long)value), text);
        // 7.8 has no exact binary form, so the float nearest to it differs from the double read
        // back from " 7.8"; narrowing both sides to float makes them equal.
        if (single)
            QCOMPARE(float(NumberText::leadingNumber(text)), float(value));
        else
            QCOMPARE(NumberText::leadingNumber(text), value);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("blank prefixed") << " 9.75" << 9.75;
        QTest::newRow("text") << "abc" << 0.0;
        QTest::newRow("trailing text") << "12pt" << 12.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("sign") << "-8" << -8.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // 400 nines exceed the largest double, about 1.8e308; the expected result is 0, not
        // infinity.
        QTest::newRow("huge stays finite") << QString(400, QLatin1Char('9')) << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(NumberText::leadingNumber(text), number);
    }

    void toLongOverflows()
    {
        QCOMPARE(NumberText::toLong(16776960.0), 16776960);
        // 1e30 is beyond even a 64-bit integer, and C++ leaves such a conversion undefined, so it
        // has to be refused before the cast.
        QVERIFY_THROWS_EXCEPTION(PlatformError, NumberText::toLong(1e30));
    }

    void readsLikeTheProfileCalls()
    {
        // Each line sets up one rule: FontSize=1 sits in a foreign section, the section and key
        // differ in case from the names asked for, blanks surround 9.75, Bad has no equals sign,
        // and a second [Scriblet] repeats Height.
        write("; a comment\n[Other]\nFontSize=1\n[scriblet]\n fontsize =  9.75 \nHeight=5400twips\n"
              "Bad\nFontName=\"Quoted Name\"\n[Scriblet]\nHeight=1\n");
        const QString s = QStringLiteral("Scriblet");
        QCOMPARE(readString(s, QStringLiteral("FontSize"), QStringLiteral("x"), 25, file()),
            QStringLiteral("9.75"));
        QCOMPARE(readInt(s, QStringLiteral("Height"), 7, file()), 5400); // first section wins
        QCOMPARE(readInt(s, QStringLiteral("Width"), 7, file()), 7);
        // A key line without an equals sign counts as absent, so the default 7 comes back rather
        // than 0.
        QCOMPARE(readInt(s, QStringLiteral("Bad"), 7, file()), 7);
        QCOMPARE(
            readString(s, QStringLiteral("FontName"), QString(), 50, file()), QStringLiteral("Quoted Name"));
        // The size counts a terminator, as for a C buffer: 50 leaves room for 49 characters, and
        // the 60-character default is cut to that as well.
        QCOMPARE(
            readString(s, QStringLiteral("Missing"), QString(60, QLatin1Char('d')), 50, file()).size(), 49);
        QCOMPARE(readInt(s, QStringLiteral("Height"), 3, dir.path() + QStringLiteral("/none.ini")), 3);
    }

    void integersSaturate()
    {
        write("[Scriblet]\nA=99999999999999\nB=-99999999999999\nC=-1\nD=1\n");
        const QString s = QStringLiteral("Scriblet");
        // The value has 14 digits, far beyond an int; it stops at the nearest limit instead of
        // wrapping round.
        QCOMPARE(readInt(s, QStringLiteral("A"), 0, file()), std::numeric_limits<int>::max());
        QCOMPARE(readInt(s, QStringLiteral("B"), 0, file()), std::numeric_limits<int>::min());
        QCOMPARE(readInt(s, QStringLiteral("C"), 0, file()), -1);
        Settings settings(file());
        QVERIFY(settings.readFlag(QStringLiteral("D"), false)); // a hand-edited 1 is on
    }

    void writesKeepOtherLines()
    {
        write("# mine\n[Other]\nx=1\n\n[SCRIBLET]\nHeight=1\nUnknown=keep\n\n[Tail]\ny=2\n");
        const QString s = QStringLiteral("Scriblet");
        // The key is matched without regard to case, and its line is replaced where it stands,
        // taking the caller's spelling: Height=1 becomes height= 5400.
        writeString(s, QStringLiteral("height"), QStringLiteral(" 5400"), file());
        // A new key goes after the last filled line of its section, so the blank line before
        // [Tail] stays a separator.
        writeString(s, QStringLiteral("Width"), QStringLiteral(" 7680"), file());
        QCOMPARE(read(),
            QByteArray("# mine\n[Other]\nx=1\n\n[SCRIBLET]\nheight= 5400\nUnknown=keep\nWidth= 7680\n\n"
                       "[Tail]\ny=2\n"));
        // The side file must not outlast a successful write.
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(file())));
    }

    // A collecting copy writes nothing until commit(), which puts every key
    // in (the last value of a key written twice); a write of the bytes the
    // file holds leaves the file as it is (the same inode: no rewrite).
    void collectedWritesCommitTogetherAndOnlyWhenChanged()
    {
        const QByteArray before("[Scriblet]\nHeight= 1\nKeep=me\n");
        write(before);
        const Settings batch = Settings(file()).collecting();
        batch.setHeight(5400);
        batch.setWidth(7680);
        batch.setHeight(6000);
        QCOMPARE(read(), before);
        const ino_t first = inode();
        batch.commit();
        const QByteArray after("[Scriblet]\nHeight= 6000\nKeep=me\nWidth= 7680\n");
        QCOMPARE(read(), after);
        const ino_t second = inode();
        QVERIFY(second != first);
        // Committing the same values again yields the bytes already there, so the inode must stay.
        batch.commit();
        Settings(file()).setWidth(7680);
        QCOMPARE(read(), after);
        QCOMPARE(inode(), second);
        // 7681 is as long as 7680, so a check of the file's size alone would miss this change. The
        // new inode is compared with that of the file just replaced, since the number in first may
        // have been reused by then.
        Settings(file()).setWidth(7681);
        QVERIFY(inode() != second);
    }

    void firstWriteCreatesFileAndSection()
    {
        // Earlier tests leave p.ini behind, and exists() must start out false here.
        QFile::remove(file());
        Settings settings(file());
        QVERIFY(!settings.exists());
        settings.setPrintLines(0);
        settings.setFontSize(9.75f);
        settings.setFontBold(true);
        settings.setFontName(QStringLiteral("DejaVu Sans"));
        QVERIFY(settings.exists());
        // Keys appear in the order of the calls. Numbers carry the leading blank, true is stored
        // as -1, and text is written as it is.
        QCOMPARE(read(),
            QByteArray("[Scriblet]\nPrntLines= 0\nFontSize= 9.75\nFontBold=-1\nFontName=DejaVu Sans\n"));
        QCOMPARE(double(settings.fontSize()), double(9.75f));
    }

    // A hand-edited file that starts with a UTF-8 byte-order mark keeps its
    // section and the mark; lines added to a CR LF file end in CR LF.
    void handEditedFiles_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Scriblet]\nHeight= 1\n")
                                         << QByteArray("\xEF\xBB\xBF[Scriblet]\nHeight= 1\nWidth= 7\n");
        QTest::newRow("CR LF") << QByteArray("[Scriblet]\r\nHeight= 1\r\n")
                               << QByteArray("[Scriblet]\r\nHeight= 1\r\nWidth= 7\r\n");
        // A section added at the end is set off by a blank line, which ends in CR LF too.
        QTest::newRow("CR LF, no section yet") << QByteArray(
            "[Other]\r\nx=1\r\n") << QByteArray("[Other]\r\nx=1\r\n\r\n[Scriblet]\r\nWidth= 7\r\n");
        // The unfinished last line must get its line end first, or Width would run on behind
        // Height= 1.
        QTest::newRow("CR LF, no end on the last line")
            << QByteArray("[Scriblet]\r\nHeight= 1") << QByteArray("[Scriblet]\r\nHeight= 1\r\nWidth= 7\r\n");
        QTest::newRow("mark and CR LF") << QByteArray("\xEF\xBB\xBF[Scriblet]\r\nWidth=3\r\n")
                                        << QByteArray("\xEF\xBB\xBF[Scriblet]\r\nWidth= 7\r\n");
    }
    void handEditedFiles()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        write(before);
        const QString s = QStringLiteral("Scriblet");
        // The last row has no Height line, so the default 9 is expected there; in the rows with
        // [Scriblet] and Height, reading 1 shows that neither a mark nor a CR gets in the way.
        const int height = before.contains("Height") ? 1 : 9;
        QCOMPARE(readInt(s, QStringLiteral("Height"), 9, file()), height);
        writeString(s, QStringLiteral("Width"), QStringLiteral(" 7"), file());
        QCOMPARE(read(), after);
        QCOMPARE(readInt(s, QStringLiteral("Width"), 0, file()), 7);
    }

    // What cannot be a settings file is reported, reads as the defaults and
    // is never written over; reading it neither blocks nor runs out of memory.
    void unusableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "link";
        QTest::newRow("folder") << "folder";
        QTest::newRow("several gigabytes") << "huge";
        QTest::newRow("device") << "device";
    }
    void unusableFiles()
    {
        QFETCH(QString, kind);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("scriblet.ini"));
        const QByteArray name = QFile::encodeName(path);
        const QByteArray fifo = QFile::encodeName(scratch.filePath(QStringLiteral("fifo")));
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        } else if (kind == QLatin1String("link")) {
            // The link's target is a FIFO too, and stat() follows links, so the inode compared
            // below is that of the FIFO, not of the link.
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
            QVERIFY(::symlink(fifo.constData(), name.constData()) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("huge")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The start is a valid section with Height=5, yet 77 is expected below: the file is
            // refused as a whole, not read up to some limit.
            QVERIFY(f.write("[Scriblet]\nHeight=5\n") > 0);
            // 3 << 30 is 3 GiB and would overflow an int, hence the qint64.
            QVERIFY(f.resize(qint64(3) << 30)); // sparse: no disk space taken
        } else {
            if (::geteuid() != 0)
                QSKIP("making a device takes root");
            QVERIFY(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0); // a zero device
        }
        struct stat before;
        QVERIFY(::stat(name.constData(), &before) == 0);
        Settings settings(path);
        QVERIFY(settings.exists()); // not a first run
        QVERIFY_THROWS_EXCEPTION(PlatformError, settings.check());
        QCOMPARE(settings.readInt(Settings::Key::Height, 77), 77);
        QVERIFY_THROWS_EXCEPTION(PlatformError, settings.writeInt(Settings::Key::Height, 1));
        struct stat after;
        QVERIFY(::stat(name.constData(), &after) == 0);
        // The same inode and size show that the refused write neither replaced the file nor added
        // to it.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(path)));
    }

    void usableFilePassesTheCheck()
    {
        Settings missing(dir.filePath(QStringLiteral("none.ini")));
        // A file that does not exist passes too. check() reports by throwing, and an exception
        // that escapes fails the test, so no comparison is needed.
        missing.check();
        write("[Scriblet]\nHeight=5\n");
        Settings(file()).check();
    }

    void writeFailureRaisesAndKeepsFile()
    {
        write("[Scriblet]\nHeight= 1\n");
        // A directory where the side file goes makes the write fail, even for root.
        QVERIFY(QDir().mkdir(AtomicFile::sideFilePath(file())));
        bool raised = false;
        try {
            writeString(QStringLiteral("Scriblet"), QStringLiteral("Height"), QStringLiteral(" 2"), file());
        } catch (const PlatformError &e) {
            // The message must name the file that could not be written, so an error without that
            // name does not count.
            raised = e.description().contains(QStringLiteral("p.ini"));
        }
        // Removed before the checks, because a failing QVERIFY returns at once and the leftover
        // folder would make later writes to p.ini fail.
        QDir().rmdir(AtomicFile::sideFilePath(file()));
        QVERIFY(raised);
        QCOMPARE(read(), QByteArray("[Scriblet]\nHeight= 1\n"));
    }
};

QTEST_MAIN(ProfileTest)
#include "tst_profile.moc"
