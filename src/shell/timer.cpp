/*
 * Refreshes the status panel at each tick, sets the minute interval, and periodically writes the
 * backup.
 */
#include "shell/mainwindow.h"

#include "platform/textview.h"

#include <QTimer>

void MainWindow::onMinuteTick()
{
    // 1.
    if (minuteTimer->interval() == 1000 && activeView()->isVisible() && windowStateValue() != 1)
        activeView()->setFocus();
    // 2.
    minuteTimer->setInterval(60000);
    // 3.
    updateStatusPanel();
    // 4.
    if (minutesSinceBackup <= 10) {
        // From 0, eleven ticks raise the count to 11; the twelfth resets it and writes the backup.
        ++minutesSinceBackup;
        return;
    }
    // 5.
    minutesSinceBackup = 0;
    writeBackupFile();
}
