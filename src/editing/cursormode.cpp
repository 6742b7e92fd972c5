#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/textview.h"

#include <QPushButton>

namespace {
constexpr int VkInsert = 45;
constexpr int KeyEnter = 13, KeyTab = 9;
} // namespace

void MainWindow::toggleCursorMode()
{
    // 1.
    if (insertMode) {
        insertMode = false;
        modeButton->setText(QStringLiteral("Over "));
        m_platform.beep();
    } else {
        insertMode = true;
        modeButton->setText(QStringLiteral("Insert"));
        m_platform.beep();
    }
    // 2.
    updateStatusPanel();
    // 3.
    activeView()->setFocus();
}

void MainWindow::onModeButton()
{
    toggleCursorMode();
}

void MainWindow::onCursorMode()
{
    toggleCursorMode();
}

void MainWindow::onKeyDown(int, int keyCode, int shift)
{
    // Insert with a modifier is the view's copy or paste key: no toggle.
    if (keyCode == VkInsert && shift == 0)
        toggleCursorMode();
}

void MainWindow::onKeyPress(int index, int &keyAscii)
{
    TextView *view = m_views[index];
    // 1.
    if (!view->selText().isEmpty() && keyAscii == KeyEnter)
        keyAscii = 0;
    // 2.
    if (keyAscii == KeyTab) {
        keyAscii = 0;
        m_platform.sendKeys(QStringLiteral("     "), true);
    }
    // 3. The typed character replaces one whole character (never half of a
    // surrogate pair); before a line break it is inserted, so a CR LF pair is
    // never split.
    if (!insertMode && view->selLength() == 0 && keyAscii >= 32) {
        const int at = view->selStart();
        if (!view->lineBreakAt(at))
            view->setSelLength(view->characterLengthAt(at));
    }
}
