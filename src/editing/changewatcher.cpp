/*
 * Decides whether a text change is an edit; one that arrives while the window is hidden leaves
 * Undo and the changed flag alone.
 */
#include "editing/changewatcher.h"

#include "editing/lengthwarning.h"
#include "platform/messages.h"
#include "widgets/textview.h"

#include <QAction>
#include <QWidget>

ChangeWatcher::ChangeWatcher(const Messages &messages, QAction &undoAction, const QWidget &window)
    : m_messages(messages)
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
    // Set before the length check, so the text already counts as changed when a warning appears.
    m_changed = true;
    LengthWarning::warnIfTooLong(view, m_messages);
    return true;
}
