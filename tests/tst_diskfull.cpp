// Saves and exits when the program directory is full or read-only: every
// failure is shown, the old files stay whole, the text stays in the window,
// and a save succeeds once the directory can be written again. The program
// directory is a small tmpfs that the test mounts, so it needs root.
#include "editing/changewatcher.h"
#include "fixture.h"
#include "shell/notes.h"
#include "widgets/textview.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr int SkipCode = 77; // ctest's SKIP_RETURN_CODE for this test

/// A 64 KiB tmpfs mounted on the fixture's directory for the test's life.
struct SmallDisk {
    Fixture f;
    QByteArray where = QFile::encodeName(f.dir.path());
    bool mounted = ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    QString filler = f.dir.filePath(QStringLiteral("filler"));

    ~SmallDisk()
    {
        f.window.reset();
        if (mounted)
            ::umount2(where.constData(), MNT_DETACH);
    }
    /// Takes every free byte.
    void fill() const
    {
        QFile file(filler);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block(512, 'f');
        while (file.write(block) == block.size() && file.flush()) { }
        file.close();
    }
    void freeSpace() const { QFile::remove(filler); }
    bool remount(bool readOnly) const
    {
        return ::mount(
                   "tmpfs", where.constData(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=64k")
            == 0;
    }
    QStringList sideFiles() const
    {
        return QDir(f.dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }
};

const QByteArray OldText = "old notes\r\nsecond line";
const QByteArray OldIni = "[Scriblet]\nFontBold= 0\nHeight= 6000\nWidth= 9000\n";

QString bigText()
{
    return QString(16000, u'\u00E9'); // 32000 bytes, more than the full disk takes
}

} // namespace

class DiskFullTest : public QObject {
    Q_OBJECT

    /// A loaded window over old files in a fresh small disk, made full or
    /// read-only, with a changed text.
    void prepare(SmallDisk &disk, bool readOnly)
    {
        QVERIFY(disk.mounted);
        disk.f.writeFile(".dat", OldText);
        disk.f.writeFile(".ini", OldIni);
        disk.f.start();
        disk.f.view().setText(bigText());
        disk.f.parts().changes().markChanged();
        if (readOnly)
            QVERIFY(disk.remount(true));
        else
            disk.fill();
        disk.f.boxes.messages.clear();
    }

    void restore(SmallDisk &disk, bool readOnly)
    {
        if (readOnly)
            QVERIFY(disk.remount(false));
        else
            disk.freeSpace();
    }

    static void checkFailureShown(const Fixture &f, const char *reason)
    {
        QCOMPARE(f.boxes.messages.size(), 1);
        const auto &m = f.boxes.messages.first();
        QCOMPARE(m.type, int(MessageBox::Exclamation));
        QCOMPARE(m.title, f.parts().messages().title());
        QVERIFY2(m.text.endsWith(u'.') && m.text.contains(QLatin1String(reason)), qPrintable(m.text));
    }

private slots:
    void cases_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << false << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("read-only") << true << QString::fromLocal8Bit(std::strerror(EROFS));
    }

    void saveFailsThenSucceeds_data() { cases_data(); }
    void saveFailsThenSucceeds()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        SmallDisk disk;
        prepare(disk, readOnly);
        Fixture &f = disk.f;

        f.parts().notes().save();
        checkFailureShown(f, qPrintable(reason));
        QCOMPARE(f.readFile(".dat"), OldText);
        QCOMPARE(f.view().text(), bigText());
        QVERIFY(f.parts().changes().isChanged());
        QVERIFY2(disk.sideFiles().isEmpty(), qPrintable(disk.sideFiles().join(u' ')));

        restore(disk, readOnly);
        f.boxes.messages.clear();
        f.parts().notes().save();
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), bigText().toUtf8());
        QVERIFY(!f.parts().changes().isChanged());
        QVERIFY(disk.sideFiles().isEmpty());
    }

    // An exit that cannot write the data file says so and keeps the window
    // open with the text; the next exit, with space, writes everything.
    void exitFailsAndKeepsTheWindow_data() { cases_data(); }
    void exitFailsAndKeepsTheWindow()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        SmallDisk disk;
        prepare(disk, readOnly);
        Fixture &f = disk.f;

        QVERIFY(!f.window->close());
        checkFailureShown(f, qPrintable(reason));
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.ended);
        QCOMPARE(f.view().text(), bigText());
        QCOMPARE(f.readFile(".dat"), OldText);
        QCOMPARE(f.readFile(".ini"), OldIni);
        QVERIFY(disk.sideFiles().isEmpty());

        restore(disk, readOnly);
        f.boxes.messages.clear();
        QVERIFY(f.window->close());
        QVERIFY(f.ended);
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), bigText().toUtf8());
        QCOMPARE(f.storedSetting(QStringLiteral("FontBold")), QStringLiteral(" 0"));
    }

    // Nobody to answer (a signal, the session ending): the exit ends, and
    // what it could not write is still whole in its old form.
    void unattendedExitEndsWithOldFilesWhole_data() { cases_data(); }
    void unattendedExitEndsWithOldFilesWhole()
    {
        QFETCH(bool, readOnly);
        SmallDisk disk;
        prepare(disk, readOnly);
        Fixture &f = disk.f;

        f.window->closeUnattended();
        QVERIFY(f.ended);
        QVERIFY(f.boxes.messages.isEmpty());
        QCOMPARE(f.readFile(".dat"), OldText);
        // Settings are small: on a full disk some may fit. Either way the
        // file is whole: the old one or one the program wrote.
        const QByteArray ini = f.readFile(".ini");
        QVERIFY2(ini == OldIni || (ini.startsWith("[Scriblet]\n") && ini.endsWith("\n")), ini.constData());
        if (readOnly)
            QCOMPARE(ini, OldIni);
        QVERIFY(disk.sideFiles().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    {
        QTemporaryDir probe;
        const QByteArray where = QFile::encodeName(probe.path());
        if (::geteuid() != 0 || ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0) {
            std::printf("SKIP: mounting a small tmpfs needs root and mount permission (%s)\n",
                std::strerror(::geteuid() != 0 ? EPERM : errno));
            return SkipCode;
        }
        ::umount2(where.constData(), MNT_DETACH);
    }
    QApplication app(argc, argv);
    DiskFullTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diskfull.moc"
