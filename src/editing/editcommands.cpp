#include "shell/frmscriblet.h"

#include "platform/clipboard.h"
#include "platform/platform.h"
#include "platform/textview.h"

#include <QAction>
#include <QLocale>

namespace {
constexpr int SelectAllLength = 33000;
} // namespace

void frmScriblet::mnuEdit_Click()
{
    // 1.
    if (!activeView()->SelText().isEmpty()) {
        mnuCut->setEnabled(true);
        mnuCopy->setEnabled(true);
        mnuDelete->setEnabled(true);
    }
    // 2. A clipboard without text (a picture only) counts as empty.
    if (!Clipboard::GetText().isEmpty()) {
        mnuPaste->setEnabled(true);
        mnuClearClip->setEnabled(true);
    }
}

void frmScriblet::mnuUndo_Click()
{
    m_platform.SendKeys(QStringLiteral("%{BACKSPACE}"), true);
}

void frmScriblet::mnuClearClip_Click()
{
    Clipboard::Clear();
    mnuClearClip->setEnabled(false);
    mnuPaste->setEnabled(false);
}

void frmScriblet::mnuCut_Click()
{
    m_platform.SendKeys(QStringLiteral("+{DEL}"), true);
    mnuPaste->setEnabled(true);
    mnuCut->setEnabled(false);
    mnuCopy->setEnabled(false);
    mnuDelete->setEnabled(false);
}

void frmScriblet::mnuCopy_Click()
{
    m_platform.SendKeys(QStringLiteral("^{INSERT}"), true);
    mnuPaste->setEnabled(true);
    mnuCut->setEnabled(false);
    mnuCopy->setEnabled(false);
    mnuDelete->setEnabled(false);
}

void frmScriblet::mnuPaste_Click()
{
    m_platform.SendKeys(QStringLiteral("+{INSERT}"), true);
    mnuCut->setEnabled(false);
    mnuCopy->setEnabled(false);
    mnuDelete->setEnabled(false);
}

void frmScriblet::mnuDelete_Click()
{
    m_platform.SendKeys(QStringLiteral("{DEL}"), true);
    mnuDelete->setEnabled(false);
    mnuCut->setEnabled(false);
    mnuCopy->setEnabled(false);
    mnuPaste->setEnabled(false);
}

void frmScriblet::mnuSelectAll_Click()
{
    TextView *view = activeView();
    // 1.
    view->setFocus();
    if (!AllSelected) {
        // 2. The view caps the length at the end of the text.
        view->setSelStart(0);
        view->setSelLength(SelectAllLength);
        AllSelected = true;
    } else {
        // 3.
        view->setSelLength(0);
        mnuCut->setEnabled(false);
        mnuCopy->setEnabled(false);
        mnuDelete->setEnabled(false);
        AllSelected = false;
    }
}

void frmScriblet::mnuDate_Click()
{
    // 1. Digits and "/" whatever the desktop's language.
    const QString stamp = QLocale::c().toString(m_platform.Now().date(), QStringLiteral("MM/dd/yy"));
    // 2. Typed through the key filter, so overwrite applies.
    m_platform.SendKeys(stamp, true);
}

void frmScriblet::mnuClear_Click()
{
    // 1.
    const int answer = m_platform.MsgBox(QStringLiteral("Do you really want to clear your Scriblet file?"),
        MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, MsgTitle);
    // 2.
    if (answer == MsgBox::IdNo)
        return;
    // 3. Only the active view; the change watcher marks the change.
    activeView()->setText(QString());
}
