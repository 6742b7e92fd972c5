#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/textview.h"

#include <QCoreApplication>

// Print Setup: printer, paper and orientation for the prints of this run.
// Every step ignores its errors; the count of lines per page is untouched.
void frmScriblet::mnuPrntSetup_Click()
{
    // 1. and 2. The dialog offers printer, paper and orientation only; the
    // printer object keeps a confirmed choice for the rest of the run.
    // 3.
    IgnoreErrors([&] { SetTopmost(false); });
    // 4. The dialog opens on the printer the next print would use.
    IgnoreErrors([&] {
        Printer &p = printer();
        IgnoreErrors([&] { p.Connect(); });
        if (m_platform.PrintSetup(p.device()))
            p.KeepSetup();
    });
    // 5.
    QCoreApplication::processEvents();
    // 6.
    IgnoreErrors([&] { SetTopmost(true); });
    // 7.
    IgnoreErrors([&] { activeView()->setFocus(); });
}
