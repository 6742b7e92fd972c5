#include "editing/cursormode.h"

#include "platform/announcer.h"
#include "platform/platform.h"
#include "widgets/keycodes.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

CursorMode::CursorMode(TextViews &views, Platform &platform, std::function<void(const QString &)> showMode,
    std::function<void()> refreshStatus)
    : m_views(views)
    , m_platform(platform)
    , m_showMode(std::move(showMode))
    , m_refreshStatus(std::move(refreshStatus))
{
}

void CursorMode::start()
{
    m_insert = true;
    m_showMode(QStringLiteral("Insert"));
}

void CursorMode::toggle()
{
    // The other mode, shown on the mode button, with a beep.
    if (m_insert) {
        m_insert = false;
        m_showMode(QStringLiteral("Over "));
        m_platform.beep();
    } else {
        m_insert = true;
        m_showMode(QStringLiteral("Insert"));
        m_platform.beep();
    }
    m_refreshStatus();
    // The mode shows only on the status line and the button: a screen
    // reader is told it outright.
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
