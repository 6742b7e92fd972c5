// Files an ordinary user cannot read or write. Run as root, the test first becomes
// the unprivileged user nobody, so that permissions hold as they do for
// the people who use the program.
#include "appearance/wordwrap.h"
#include "editing/changewatcher.h"
#include "files/atomicfile.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/notesfile.h"
#include "widgets/textview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeReadOnly(const QString &path)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
}

} // namespace

class OrdinaryUserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(::geteuid() != 0); }

    // A data file its owner made read-only is not replaced: the exit says
    // why and keeps the window and the text; Quick Exit still ends.
    void readOnlyDataFileIsNotReplaced()
    {
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", "kept");
        makeReadOnly(f.path(".dat"));
        f.start();
        f.type(QStringLiteral("typed "));
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.view().text(), QStringLiteral("typed kept"));
        QCOMPARE(f.boxes.messages.size(), 1);
        const QString message = f.boxes.messages[0].text;
        QVERIFY2(message.contains(QStringLiteral("Permission denied")) && message.endsWith(u'.'),
            qPrintable(message));
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::Exclamation));
        QCOMPARE(f.readFile(".dat"), QByteArray("kept"));

        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.parts().menu().quickExitAction->trigger();
        QVERIFY(f.ended);
        QCOMPARE(f.readFile(".dat"), QByteArray("kept"));
        QVERIFY(!QFile::exists(AtomicFile::sideFilePath(f.path(".dat"))));
    }

    void readOnlySettingsFileIsNotReplaced()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("Height= 5000")});
        const QByteArray ini = f.readFile(".ini");
        makeReadOnly(f.path(".ini"));
        f.start();
        f.type(QStringLiteral("typed"));
        QVERIFY(f.window->close());
        QVERIFY(f.ended);
        QCOMPARE(f.readFile(".ini"), ini);
        QVERIFY(f.readFile(".dat").startsWith("typed"));
    }

    // A data file its owner cannot read: said at start, the welcome text
    // shows, and no exit writes over the notes, even one it could write.
    void unreadableDataFileAtStart_data()
    {
        QTest::addColumn<int>("permissions");
        QTest::newRow("no access") << int(QFileDevice::Permissions());
        QTest::newRow("write only") << int(QFileDevice::WriteOwner);
    }
    void unreadableDataFileAtStart()
    {
        QFETCH(int, permissions);
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", "precious");
        QVERIFY(QFile::setPermissions(f.path(".dat"), QFileDevice::Permissions(permissions)));
        f.start();
        QVERIFY(f.parts().notes().file().unreadable());
        QVERIFY(!f.parts().changes().isChanged());
        QCOMPARE(f.boxes.messages.size(), 1);
        QVERIFY2(f.boxes.messages[0].text.contains(QStringLiteral("Permission denied")),
            qPrintable(f.boxes.messages[0].text));
        f.parts().wordWrap().toggleWordWrap(); // a change: the exit still leaves the file alone
        f.type(QStringLiteral("typed "));
        f.window->closeUnattended();
        QFile::setPermissions(f.path(".dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(f.readFile(".dat"), QByteArray("precious"));
    }
};

int main(int argc, char *argv[])
{
    std::unique_ptr<QTemporaryDir> home;
    if (::geteuid() == 0) {
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            qFatal("cannot become the user nobody");
        // Changing the user makes the process undumpable, which the leak
        // checker of the sanitizer build needs to attach.
        ::prctl(PR_SET_DUMPABLE, 1);
        // A home of its own: caches go there, not into root's.
        home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", QFile::encodeName(home->path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    QApplication app(argc, argv);
    OrdinaryUserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ordinaryuser.moc"
