#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "store/datafile.h"

#include <QAction>

void frmScriblet::Text1_Change(int index)
{
    // 1. The startup fills are not edits.
    if (!isVisible())
        return;
    // 2.
    mnuUndo->setEnabled(true);
    // 3.
    TextChanged = true;
    // 4. Measured as the data file would hold it, so the warning always
    // comes before a text the next start would refuse.
    if (Text1[index]->Utf8Size() > DataFile::MaxBytes)
        m_platform.MsgBox(QStringLiteral("Text exceeds limit of 32K."), MsgBox::Exclamation, MsgTitle);
}
