#include "shell/frmscriblet.h"

// The Edit commands arrive with their own change; until then they do nothing.
void frmScriblet::mnuEdit_Click() {}
void frmScriblet::mnuUndo_Click() {}
void frmScriblet::mnuClearClip_Click() {}
void frmScriblet::mnuCut_Click() {}
void frmScriblet::mnuCopy_Click() {}
void frmScriblet::mnuPaste_Click() {}
void frmScriblet::mnuDelete_Click() {}
void frmScriblet::mnuSelectAll_Click() {}
void frmScriblet::mnuDate_Click() {}
void frmScriblet::mnuClear_Click() {}
