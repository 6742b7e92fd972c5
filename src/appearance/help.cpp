#include "shell/frmscriblet.h"

#include "platform/platform.h"

void frmScriblet::ShowHelpContents()
{
    // 1.
    setWindowStateValue(1);
    // 2.
    m_platform.WinHelpContents(HelpFilePath);
}

void frmScriblet::CloseHelp()
{
    m_platform.WinHelpQuit();
}

void frmScriblet::mnuContents_Click()
{
    ShowHelpContents();
}

// The About box arrives with its own change; until then it does nothing.
void frmScriblet::mnuAbout_Click() {}
