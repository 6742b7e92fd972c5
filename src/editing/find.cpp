#include "shell/frmscriblet.h"

// Find arrives with its own change; until then it does nothing.
void frmScriblet::mnuFindText_Click() {}
void frmScriblet::mnuFindNext_Click() {}
