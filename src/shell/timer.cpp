#include "shell/frmscriblet.h"

#include "platform/textview.h"

#include <QTimer>

void frmScriblet::Timer1_Timer()
{
    // 1.
    if (Timer1->interval() == 1000 && activeView()->isVisible() && WindowState() != 1)
        activeView()->setFocus();
    // 2.
    Timer1->setInterval(60000);
    // 3.
    UpdateStatusPanel();
    // 4.
    if (MinuteCount <= 10) {
        ++MinuteCount;
        return;
    }
    // 5.
    MinuteCount = 0;
    WriteBackupFile();
}
