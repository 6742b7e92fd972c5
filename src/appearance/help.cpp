#include "shell/mainwindow.h"

#include "appearance/aboutbox.h"
#include "platform/platform.h"

void MainWindow::showHelpContents()
{
    // 1.
    setWindowStateValue(1);
    // 2.
    m_platform.openHelp(helpFilePath);
}

void MainWindow::closeHelp()
{
    m_platform.quitHelp();
}

void MainWindow::onHelpContents()
{
    showHelpContents();
}

void MainWindow::onAbout()
{
    // 1.
    setTopmost(false);
    // 2. Creating the box runs its Load handler.
    auto *box = new AboutBox(m_platform, this);
    box->setTopmost(true);
    // 3. Reaches the box once it is shown and has the focus.
    m_platform.sendKeys(QStringLiteral("{TAB}"), false);
    // 4. The box deletes itself when it closes.
    box->exec();
    // 5.
    setTopmost(true);
}
