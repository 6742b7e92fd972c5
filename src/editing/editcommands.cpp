#include "shell/mainwindow.h"

#include "platform/clipboard.h"
#include "platform/platform.h"
#include "platform/textview.h"

#include <QAction>
#include <QLocale>

namespace {
constexpr int SelectAllLength = 33000;
} // namespace

void MainWindow::updateEditMenu()
{
    // 1.
    if (!activeView()->selText().isEmpty()) {
        cutAction->setEnabled(true);
        copyAction->setEnabled(true);
        deleteAction->setEnabled(true);
    }
    // 2. A clipboard without text (a picture only) counts as empty.
    if (!Clipboard::text().isEmpty()) {
        pasteAction->setEnabled(true);
        clearClipboardAction->setEnabled(true);
    }
}

void MainWindow::onUndo()
{
    m_platform.sendKeys(QStringLiteral("%{BACKSPACE}"), true);
}

void MainWindow::onClearClipboard()
{
    Clipboard::clear();
    clearClipboardAction->setEnabled(false);
    pasteAction->setEnabled(false);
}

void MainWindow::onCut()
{
    m_platform.sendKeys(QStringLiteral("+{DEL}"), true);
    pasteAction->setEnabled(true);
    cutAction->setEnabled(false);
    copyAction->setEnabled(false);
    deleteAction->setEnabled(false);
}

void MainWindow::onCopy()
{
    m_platform.sendKeys(QStringLiteral("^{INSERT}"), true);
    pasteAction->setEnabled(true);
    cutAction->setEnabled(false);
    copyAction->setEnabled(false);
    deleteAction->setEnabled(false);
}

void MainWindow::onPaste()
{
    m_platform.sendKeys(QStringLiteral("+{INSERT}"), true);
    cutAction->setEnabled(false);
    copyAction->setEnabled(false);
    deleteAction->setEnabled(false);
}

void MainWindow::onDelete()
{
    m_platform.sendKeys(QStringLiteral("{DEL}"), true);
    deleteAction->setEnabled(false);
    cutAction->setEnabled(false);
    copyAction->setEnabled(false);
    pasteAction->setEnabled(false);
}

void MainWindow::onSelectAll()
{
    TextView *view = activeView();
    // 1.
    view->setFocus();
    if (!allSelected) {
        // 2. The view caps the length at the end of the text.
        view->setSelStart(0);
        view->setSelLength(SelectAllLength);
        allSelected = true;
    } else {
        // 3.
        view->setSelLength(0);
        cutAction->setEnabled(false);
        copyAction->setEnabled(false);
        deleteAction->setEnabled(false);
        allSelected = false;
    }
}

void MainWindow::onDate()
{
    // 1. Digits and "/" whatever the desktop's language.
    const QString stamp = QLocale::c().toString(m_platform.now().date(), QStringLiteral("MM/dd/yy"));
    // 2. Typed through the key filter, so overwrite applies.
    m_platform.sendKeys(stamp, true);
}

void MainWindow::onClear()
{
    // 1.
    const int answer = m_messages.show(QStringLiteral("Do you really want to clear your Scriblet file?"),
        MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2);
    // 2.
    if (answer == MessageBox::IdNo)
        return;
    // 3. Only the active view; the change watcher marks the change.
    activeView()->setText(QString());
}
