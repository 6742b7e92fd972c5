#include "appearance/programicon.h"
#include "platform/qtplatform.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowparts.h"
#include "shell/programlocation.h"
#include "shell/sessionend.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QtPlatform::preferX11();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // the window ends the program itself
    // The desktop matches the windows to the menu entry scriblet.desktop.
    app.setDesktopFileName(QStringLiteral("scriblet"));
    QtPlatform platform;
    MainWindow window(std::make_unique<MainWindowParts>(platform.platform(), programLocationOfExecutable()));
    QObject::connect(&window, &MainWindow::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!window.startUp())
        return 0;
    SessionEnd sessionEnd(window,
        SessionEnd::Callbacks{[&window] { window.closeUnattended(); },
            [&window] { window.saveBeforeDisplayLoss(); }, [&window] { window.saveWhileStuck(); }});
    // Every window (help, dialogs) shows the program's icon, from the first
    // picture on.
    setProgramIconAfterFirstPaint(window);
    window.showAsLoaded();
    return app.exec();
}
