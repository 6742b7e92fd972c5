/*
 * Shows the main window: first in its stored state, later restored, raised and with the text
 * focused.
 */
#include "shell/mainwindow.h"

#include "shell/windowgeometry.h"
#include "widgets/textview.h"

void MainWindow::showAsLoaded()
{
    // Must come before the show, as it may size and place the window for its frame.
    m_geometry->learnFrameBeforeShow();
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
}

void MainWindow::comeBack()
{
    // Drops only the minimised bit, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_views.active().setFocus();
}
