#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/textview.h"

#include <QCoreApplication>

// Print Setup: printer, paper and orientation for the prints of this run.
// Every step ignores its errors; the count of lines per page is untouched.
void frmScriblet::mnuPrntSetup_Click()
{
    // 1. and 2. The dialog offers printer, paper and orientation only; a
    // confirmed printer becomes this user's default, and its paper and
    // orientation hold for the rest of the run.
    // 3.
    IgnoreErrors([&] { SetTopmost(false); });
    // 4. The dialog opens on the printer the next print would use.
    IgnoreErrors([&] {
        Printer &p = printer();
        if (m_platform.PrintSetup(p.deviceForSetup()))
            p.KeepSetup();
    });
    // 5.
    QCoreApplication::processEvents();
    // 6.
    IgnoreErrors([&] { SetTopmost(true); });
    // 7.
    IgnoreErrors([&] { activeView()->setFocus(); });
}
