#include "editing/cursormode.h"

#include "platform/announcer.h"
#include "platform/platform.h"
#include "widgets/keycodes.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

CursorMode::CursorMode(TextViews &views, Platform &platform, std::function<void()> refreshStatus)
    : m_views(views)
    , m_platform(platform)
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
    m_platform.beep();
    m_refreshStatus();
    // The mode shows only on the status line: a screen reader is told it
    // outright.
    Announcer::announce(
        m_views.active().window(), m_insert ? QStringLiteral("Insert") : QStringLiteral("Over"));
    m_views.active().setFocus();
}

void CursorMode::onKeyDown(int, int keyCode, int shift)
{
    // Insert with a modifier is the view's copy or paste key: no toggle.
    if (keyCode == KeyCode::Insert && shift == 0)
        toggle();
}

void CursorMode::onKeyPress(int index, int &keyAscii)
{
    TextView *view = m_views[index];
    // Enter does not replace a selection: it is discarded.
    if (!view->selText().isEmpty() && keyAscii == KeyCode::Enter)
        keyAscii = 0;
    // Tab types five spaces instead.
    if (keyAscii == KeyCode::Tab) {
        keyAscii = 0;
        m_platform.sendKeys(QStringLiteral("     "), true);
    }
    // Overwrite: the typed character replaces one whole character (never half
    // of a surrogate pair); before a line break it is inserted, so a CR LF
    // pair is never split.
    if (!m_insert && view->selLength() == 0 && keyAscii >= 32) {
        const int at = view->selStart();
        if (!view->lineBreakAt(at))
            view->setSelLength(view->characterLengthAt(at));
    }
}
