#include "shell/frmscriblet.h"

#include "store/settings.h"

void frmScriblet::ResetPrinterConfiguration()
{
    // The stored lines per page belong to the old font size: measure anew at
    // the next print.
    IgnoreErrors([&] { settings().writeInt(Settings::PrntLines, 0); });
    PrintLines = 0;
}
