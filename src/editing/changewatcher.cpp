/*
 * Turns text changes in the visible window into edits and passes them to the notes' state, which
 * alone holds the changed flag; setState must therefore come before asking or marking too.
 */
#include "editing/changewatcher.h"

#include "editing/lengthwarning.h"
#include "platform/messages.h"
#include "store/notesstate.h"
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
    m_state->edited();
    // Last, so that Undo and the changed state are already set when a warning shows.
    LengthWarning::warnIfTooLong(view, m_messages);
    return true;
}

bool ChangeWatcher::isChanged() const
{
    return m_state->changed();
}

void ChangeWatcher::markChanged()
{
    m_state->edited();
}

void ChangeWatcher::markSaved()
{
    m_state->unchanged();
}
