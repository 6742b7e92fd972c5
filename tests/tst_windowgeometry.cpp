#include "scriptedscreens.h"
#include "shell/windowgeometry.h"

#include <QWidget>
#include <QtTest>

class WindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    // The stored size comes back exactly unless the user sized the window,
    // whatever the window system reported while the frame was being put on.
    void storedSizeSurvivesTheFraming_data()
    {
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("late answer to the size before the frame") << QSize(333, 466) << QSize(5000, 7000);
        QTest::newRow("the corrected size") << QSize(331, 450) << QSize(5000, 7000);
        QTest::newRow("sized by the user") << QSize(400, 300) << QSize(402 * 15, 316 * 15);
    }
    void storedSizeSurvivesTheFraming()
    {
        QFETCH(QSize, resizedTo);
        QFETCH(QSize, stored);
        QWidget window;
        ScriptedScreens screens;
        WindowGeometry geometry(window, screens);
        geometry.setOuterHeight(7000);
        geometry.setOuterWidth(5000);
        window.show();
        QCOMPARE(window.size(), QSize(333, 466));
        geometry.setFrame(QMargins(1, 13, 1, 3));
        QCOMPARE(window.size(), QSize(331, 450));
        geometry.windowResized();
        window.resize(resizedTo);
        geometry.windowResized();
        QCOMPARE(geometry.outerTwips(), stored);
    }

    // A size the window manager gives in answer to the program's own request,
    // fitting a window that reaches the work area's edge into it, leaves the
    // stored size as it was; any other size is the user's.
    void windowManagersFitIsNotTheUsers_data()
    {
        QTest::addColumn<QSize>("storedTwips");
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<bool>("userSized");
        // Height 12000 on a 768-pixel work area: asked 333 x 768, before the frame.
        QTest::newRow("taller: fitted by a title bar") << QSize(5000, 12000) << QSize(333, 731) << false;
        QTest::newRow("taller: sized by the user") << QSize(5000, 12000) << QSize(333, 500) << true;
        QTest::newRow("taller: made narrower") << QSize(5000, 12000) << QSize(300, 731) << true;
        // Just short of the edge: the frame still to come takes it past.
        QTest::newRow("near the edge: fitted") << QSize(5000, 11400) << QSize(333, 731) << false;
        QTest::newRow("well within: any change") << QSize(5000, 7000) << QSize(333, 440) << true;
    }
    void windowManagersFitIsNotTheUsers()
    {
        QFETCH(QSize, storedTwips);
        QFETCH(QSize, resizedTo);
        QFETCH(bool, userSized);
        QWidget window;
        ScriptedScreens screens;
        WindowGeometry geometry(window, screens);
        geometry.setOuterHeight(storedTwips.height());
        geometry.setOuterWidth(storedTwips.width());
        window.show();
        window.resize(resizedTo);
        geometry.windowResized();
        QCOMPARE(geometry.outerTwips() != storedTwips, userSized);
    }

    // On the monitor's own rectangle, wherever it lies on the desktop, and
    // within its work area: a window larger than the monitor fills the work
    // area, the stored size as it was.
    void centredOnTheMonitor_data()
    {
        QTest::addColumn<QSize>("storedTwips");
        QTest::addColumn<QMargins>("panels");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("ordinary") << QSize(5000, 7000) << QMargins() << QRect(1920 + 793, 307, 333, 466);
        QTest::newRow("larger than the monitor")
            << QSize(40000, 20000) << QMargins() << QRect(1920, 0, 1920, 1080);
        QTest::newRow("larger, beside a top panel")
            << QSize(40000, 20000) << QMargins(0, 30, 0, 0) << QRect(1920, 30, 1920, 1050);
        QTest::newRow("taller, beside a top panel")
            << QSize(5000, 20000) << QMargins(0, 30, 0, 0) << QRect(1920 + 793, 30, 333, 1050);
    }
    void centredOnTheMonitor()
    {
        QFETCH(QSize, storedTwips);
        QFETCH(QMargins, panels);
        QFETCH(QRect, shown);
        QWidget window;
        ScriptedScreens screens;
        screens.screenPixels = QSize(1920, 1080);
        screens.screenOrigin = QPoint(1920, 0);
        screens.panels = panels;
        WindowGeometry geometry(window, screens);
        geometry.setOuterHeight(storedTwips.height());
        geometry.setOuterWidth(storedTwips.width());
        geometry.centre();
        QCOMPARE(QRect(window.pos(), window.size()), shown);
        QCOMPARE(geometry.outerTwips(), storedTwips);
    }

    // Only the first frame corrects the window: a later one (a theme changed,
    // the window manager restarted) leaves where it stands and its size alone.
    void laterFrameChangesMoveNothing_data()
    {
        QTest::addColumn<bool>("movedByUser");
        QTest::newRow("left where the program put it") << false;
        QTest::newRow("moved by the user") << true;
    }
    void laterFrameChangesMoveNothing()
    {
        QFETCH(bool, movedByUser);
        QWidget window;
        ScriptedScreens screens;
        WindowGeometry geometry(window, screens);
        geometry.setOuterHeight(7000);
        geometry.setOuterWidth(5000);
        geometry.centre();
        window.show();
        geometry.setFrame(QMargins(1, 13, 1, 3));
        geometry.windowResized();
        if (movedByUser)
            window.move(40, 30);
        const QRect settled = window.geometry();
        for (const QMargins &frame : {QMargins(4, 24, 4, 4), QMargins(0, 0, 0, 0), QMargins(1, 13, 1, 3)}) {
            geometry.setFrame(frame);
            geometry.windowResized();
            QCOMPARE(window.geometry(), settled);
        }
        QCOMPARE(geometry.outerTwips(), QSize(5000, 7000));
    }

    // The primary monitor on the right (1280 x 1024 at 1920,0) and another on
    // the left (1920 x 1200): after the monitors change, a window mostly
    // outside every monitor's work area is centred on the primary one, its
    // size kept where it fits; what is stored stays as it was.
    void keptOnTheMonitors_data()
    {
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<bool>("userSized");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("on the unplugged monitor")
            << QRect(100, 100, 333, 466) << false << true << QRect(1920 + 473, 279, 333, 466);
        QTest::newRow("sized by the user, larger than the primary")
            << QRect(50, 40, 1800, 1100) << true << true << QRect(1920, 0, 1280, 1024);
        QTest::newRow("sized by the user, fits")
            << QRect(50, 40, 700, 500) << true << true << QRect(1920 + 290, 262, 700, 500);
        QTest::newRow("mostly on the primary: left alone")
            << QRect(1800, 100, 333, 466) << false << true << QRect(1800, 100, 333, 466);
        QTest::newRow("still plugged in: left alone")
            << QRect(100, 100, 333, 466) << false << false << QRect(100, 100, 333, 466);
        QTest::newRow("sized by the user, fitted by the window manager")
            << QRect(50, 40, 1800, 1100) << true << true << QRect(1930, 0, 1280, 1024);
        QTest::newRow("beyond every monitor")
            << QRect(3300, 1100, 333, 466) << false << false << QRect(1920 + 473, 279, 333, 466);
    }
    void keptOnTheMonitors()
    {
        QFETCH(QRect, placed);
        QFETCH(bool, userSized);
        QFETCH(bool, unplugged);
        QFETCH(QRect, shown);
        QWidget window;
        ScriptedScreens screens;
        screens.screenPixels = QSize(1280, 1024);
        screens.screenOrigin = QPoint(1920, 0);
        screens.otherMonitors = {QRect(0, 0, 1920, 1200)};
        WindowGeometry geometry(window, screens);
        geometry.setOuterHeight(7000);
        geometry.setOuterWidth(5000);
        window.show();
        geometry.windowResized();
        window.move(placed.topLeft());
        window.resize(placed.size());
        geometry.windowResized();
        const QSize stored = geometry.outerTwips();
        QCOMPARE(stored, userSized ? placed.size() * 15 : QSize(5000, 7000));
        geometry.monitorsChanging();
        if (unplugged)
            screens.otherMonitors.clear();
        if (QTest::currentDataTag() == QByteArray("sized by the user, fitted by the window manager")) {
            window.move(1930, 0);
            window.resize(1280, 1024);
            geometry.windowResized();
        }
        geometry.keepOnMonitors();
        geometry.windowResized();
        QCOMPARE(QRect(window.pos(), window.size()), shown);
        QCOMPARE(geometry.outerTwips(), stored);
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "tst_windowgeometry.moc"
