#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/textview.h"

#include <QCoreApplication>

// Print Setup: printer, paper and orientation for the prints of this run.
// Every step ignores its errors; the count of lines per page is untouched.
void MainWindow::onPrintSetup()
{
    // 1. and 2. The dialog offers printer, paper and orientation only; a
    // confirmed printer becomes this user's default, and its paper and
    // orientation hold for the rest of the run.
    // 3.
    ignoreErrors([&] { setTopmost(false); });
    // 4. The dialog opens on the printer the next print would use.
    ignoreErrors([&] {
        Printer &p = printer();
        if (m_platform.printSetup(p.deviceForSetup()))
            p.keepSetup();
    });
    // 5.
    QCoreApplication::processEvents();
    // 6.
    ignoreErrors([&] { setTopmost(true); });
    // 7.
    ignoreErrors([&] { activeView()->setFocus(); });
}
