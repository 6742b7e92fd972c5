#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "store/datafile.h"

#include <QAction>

void MainWindow::onTextChange(int index)
{
    // 1. The startup fills are not edits.
    if (!isVisible())
        return;
    // 2.
    undoAction->setEnabled(true);
    // 3.
    textChanged = true;
    // 4. Measured as the data file will hold it, in its own encoding, so the
    // warning comes exactly when the next start would refuse the file.
    if (m_views[index]->storedSize() > DataFile::MaxBytes)
        m_messages.show(QStringLiteral("Text exceeds limit of 32K."), MessageBox::Exclamation);
}
