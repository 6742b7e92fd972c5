#include "shell/mainwindow.h"

#include "platform/textview.h"

void MainWindow::showAsLoaded()
{
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
}

void MainWindow::comeBack()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_views.active().setFocus();
}
