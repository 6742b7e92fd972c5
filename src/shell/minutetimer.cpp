#include "shell/minutetimer.h"

#include "widgets/textview.h"
#include "widgets/textviews.h"

MinuteTimer::MinuteTimer(QWidget &window, const TextViews &views, Callbacks callbacks)
    : m_window(window)
    , m_views(views)
    , m_callbacks(std::move(callbacks))
{
    m_timer.setInterval(MinuteMs);
    connect(&m_timer, &QTimer::timeout, this, &MinuteTimer::tick);
}

void MinuteTimer::start()
{
    m_timer.setInterval(FirstTickMs);
    m_timer.start();
    m_minutesSinceBackup = 0;
}

void MinuteTimer::tick()
{
    // The first tick puts the focus into the text, where the window can take it.
    TextView &view = m_views.active();
    if (m_timer.interval() == FirstTickMs && view.isVisible() && !m_window.isMinimized())
        view.setFocus();
    // From then on the timer ticks once a minute.
    m_timer.setInterval(MinuteMs);
    m_callbacks.refreshStatus();
    // Eleven ticks only count; the twelfth writes the backup, and the count
    // starts again.
    if (m_minutesSinceBackup < TicksBeforeBackup) {
        ++m_minutesSinceBackup;
        return;
    }
    m_minutesSinceBackup = 0;
    m_callbacks.autosave();
}
