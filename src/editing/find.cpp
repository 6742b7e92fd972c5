#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/textview.h"

namespace {

QString findPrompt()
{
    return QStringLiteral("Enter target text:") + QString(9, QLatin1Char('\r'))
        + QStringLiteral("(Search is not case-sensitive)");
}

} // namespace

void MainWindow::onFind()
{
    TextView *view = activeView();
    // 1.
    if (!findingNext)
        findEntry = m_platform.inputBox(findPrompt(), QStringLiteral("     Find Text"), findTarget);
    // 2. Cancelled or left empty: findTarget stays as the next default.
    if (findEntry.isEmpty())
        return;
    // 3.
    findTarget = findEntry;
    // 4. Case folding is one character for one, so a match is exactly as long
    // as the target and the positions stay those of the text.
    const int p
        = int(view->text().indexOf(findTarget, view->selStart() + view->selLength(), Qt::CaseInsensitive));
    // 5.
    if (p >= 0) {
        view->setSelStart(p);
        view->setSelLength(int(findTarget.size()));
        return;
    }
    // 6.
    view->setSelLength(0);
    view->setSelStart(0);
    m_messages.show(QStringLiteral("Text search completed."), MessageBox::OkOnly);
    findEntry.clear();
    findTarget.clear();
    view->setFocus();
}

void MainWindow::onFindNext()
{
    // 1.
    findingNext = true;
    // 2.
    onFind();
    // 3.
    findingNext = false;
}
