#include "shell/frmscriblet.h"

#include "appearance/aboutbox.h"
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

void frmScriblet::mnuAbout_Click()
{
    // 1.
    SetTopmost(false);
    // 2. Creating the box runs its Load handler.
    auto *box = new frmAboutMe(m_platform, this);
    box->SetTopmost(true);
    // 3. Reaches the box once it is shown and has the focus.
    m_platform.SendKeys(QStringLiteral("{TAB}"), false);
    // 4. The box deletes itself when it closes.
    box->exec();
    // 5.
    SetTopmost(true);
}
