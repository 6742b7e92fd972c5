#include "scriptedplatform.h"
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
        ScriptedPlatform platform;
        WindowGeometry geometry(window, platform);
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
        ScriptedPlatform platform;
        WindowGeometry geometry(window, platform);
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
};

QTEST_MAIN(WindowGeometryTest)
#include "tst_windowgeometry.moc"
