#include "shell/frmscriblet.h"

void frmScriblet::ShowLoaded()
{
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
}
