#include "editing/changewatcher.h"

#include "platform/messages.h"
#include "platform/platform.h"
#include "store/datafile.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QAction>
#include <QWidget>

ChangeWatcher::ChangeWatcher(
    const TextViews &views, const Messages &messages, QAction &undoAction, const QWidget &window)
    : m_views(views)
    , m_messages(messages)
    , m_undoAction(undoAction)
    , m_window(window)
{
}

bool ChangeWatcher::onTextChange(const TextView &view)
{
    // The startup fills are not edits.
    if (!m_window.isVisible())
        return false;
    m_undoAction.setEnabled(true);
    m_changed = true;
    // Measured as the data file will hold it, in its own encoding, so the
    // warning comes exactly when the next start would refuse the file.
    if (view.storedSize() > DataFile::MaxBytes)
        m_messages.show(QStringLiteral("Text exceeds limit of 32K."), MessageBox::Exclamation);
    return true;
}
