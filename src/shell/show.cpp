#include "shell/mainwindow.h"

void MainWindow::showAsLoaded()
{
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
}
