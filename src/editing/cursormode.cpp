#include "editing/cursormode.h"

#include "accessibility/announcer.h"
#include "platform/messageboxes.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

CursorMode::CursorMode(TextViews &views, MessageBoxes &boxes, std::function<void()> refreshStatus)
    : m_views(views)
    , m_boxes(boxes)
    , m_refreshStatus(std::move(refreshStatus))
{
}

QString CursorMode::word() const
{
    return m_insert ? QStringLiteral("Insert") : QStringLiteral("Over ");
}

void CursorMode::start()
{
    m_insert = true;
}

void CursorMode::toggle()
{
    // The other mode, with a beep, shown on the status line.
    m_insert = !m_insert;
    m_boxes.beep();
    m_refreshStatus();
    // The mode shows only on the status line: a screen reader is told it
    // outright.
    Announcer::announce(
        m_views.active().window(), m_insert ? QStringLiteral("Insert") : QStringLiteral("Over"));
    m_views.active().setFocus();
}
