#include "shell/frmscriblet.h"

// Fonts and colours arrive with their own change; until then they do nothing.
void frmScriblet::mnuFont_Click() {}
void frmScriblet::mnuBackground_Click() {}
void frmScriblet::mnuForeground_Click() {}
void frmScriblet::mnuColorTips_Click() {}
