#include "fixture.h"

#include "shell/notes.h"
#include "shell/sessionend.h"
#include "store/recoveryfile.h"
#include "widgets/textview.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

const char *const ChildVariable = "SCRIBLET_STUCK_WINDOW_CHILD";
const QString Typed = QStringLiteral("typed before the signal");
// Marks the child's lines that name its files among the test log's lines.
const char *const PathLine = "file: ";

// The child's part: a window with typed text whose thread gets stuck (a long
// sleep stands in for a call that never returns), and a SIGTERM meanwhile.
// It says where its files are, then never comes back on its own in time.
[[noreturn]] void runStuckWindow()
{
    Fixture f;
    f.writeSettings({});
    f.writeFile(".dat", "saved");
    f.start();
    f.type(Typed);
    Notes &notes = f.parts().notes();
    notes.keepTypedNow();
    notes.recovery().finish();
    // The file is written again only by the watchdog's last save.
    const QString recovery = f.parts().notes().file().recoveryPath();
    QFile::remove(recovery);
    MainWindow &window = *f.window;
    SessionEnd sessionEnd(window,
        SessionEnd::Callbacks{
            [&window] { window.closeUnattended(); }, [] {}, [&window] { window.saveWhileStuck(); }});
    for (const QString &path : {recovery, f.dir.path(), f.userData.path()})
        std::printf("%s%s\n", PathLine, qPrintable(path));
    std::fflush(stdout);
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(::getpid(), SIGTERM);
    }).detach();
    QThread::sleep(60);
    std::_Exit(3); // the watchdog did not end the process
}

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT
private slots:
    // A signal while the window's thread is stuck: the latest recovery text
    // is written and the process ends, long before the window's thread would
    // come back. The data file is the window's thread's to write: untouched.
    void signalEndsStuckWindow()
    {
        if (qEnvironmentVariableIsSet(ChildVariable))
            runStuckWindow();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                QStringLiteral("signalEndsStuckWindow")});
        QStringList paths;
        const auto cleanUp = qScopeGuard([&] {
            child.kill();
            child.waitForFinished(5000);
            for (const QString &dir : paths.mid(1))
                QDir(dir).removeRecursively();
        });
        const bool ended = child.waitForFinished(20000);
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith(PathLine))
                paths << QString::fromLocal8Bit(line.mid(int(qstrlen(PathLine))));
        QCOMPARE(paths.size(), 3);
        QVERIFY2(ended, "the signal did not end the program with the stuck window");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const std::optional<RecoveryFile::Content> kept = RecoveryFile::read(paths[0]);
        QVERIFY2(kept, "no recovery file");
        QCOMPARE(kept->text, Typed + QStringLiteral("saved"));
        QFile data(paths[1] + QStringLiteral("/scriblet.dat"));
        QVERIFY(data.open(QIODevice::ReadOnly));
        QCOMPARE(data.readAll(), QByteArray("saved"));
    }
};

QTEST_MAIN(SessionEndTest)
#include "tst_sessionend.moc"
