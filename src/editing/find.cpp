#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/textview.h"

namespace {

QString findPrompt()
{
    return QStringLiteral("Enter target text:") + QString(9, QLatin1Char('\r'))
        + QStringLiteral("(Search is not case-sensitive)");
}

} // namespace

void frmScriblet::mnuFindText_Click()
{
    TextView *view = activeView();
    // 1.
    if (!FindingNext)
        FindEntry = m_platform.InputBox(findPrompt(), QStringLiteral("     Find Text"), FindTarget);
    // 2. Cancelled or left empty: FindTarget stays as the next default.
    if (FindEntry.isEmpty())
        return;
    // 3.
    FindTarget = FindEntry;
    // 4. Case folding is one character for one, so a match is exactly as long
    // as the target and the positions stay those of the text.
    const int p
        = int(view->Text().indexOf(FindTarget, view->SelStart() + view->SelLength(), Qt::CaseInsensitive));
    // 5.
    if (p >= 0) {
        view->setSelStart(p);
        view->setSelLength(int(FindTarget.size()));
        return;
    }
    // 6.
    view->setSelLength(0);
    view->setSelStart(0);
    m_platform.MsgBox(QStringLiteral("Text search completed."), MsgBox::OkOnly, MsgTitle);
    FindEntry.clear();
    FindTarget.clear();
    view->setFocus();
}

void frmScriblet::mnuFindNext_Click()
{
    // 1.
    FindingNext = true;
    // 2.
    mnuFindText_Click();
    // 3.
    FindingNext = false;
}
