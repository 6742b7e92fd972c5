#include "shell/frmscriblet.h"

// Printing arrives with its own change; until then it does nothing.
void frmScriblet::mnuPrint_Click() {}
void frmScriblet::mnuPrintSelected_Click() {}
void frmScriblet::mnuPrntSetup_Click() {}
void frmScriblet::ConfigurePrinter() {}
