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
    // 4. Measured as the data file will hold it, in its own encoding, so the
    // warning comes exactly when the next start would refuse the file.
    if (Text1[index]->StoredSize() > DataFile::MaxBytes)
        m_platform.MsgBox(QStringLiteral("Text exceeds limit of 32K."), MsgBox::Exclamation, MsgTitle);
}
