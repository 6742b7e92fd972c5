#include "store/typingschedule.h"

TypingSchedule::TypingSchedule(std::function<void()> due)
    : m_due(std::move(due))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    m_longest.setSingleShot(true);
    m_longest.setInterval(LongestWaitMs);
    QObject::connect(&m_pause, &QTimer::timeout, [this] { takeNow(); });
    QObject::connect(&m_longest, &QTimer::timeout, [this] { takeNow(); });
}

void TypingSchedule::edited()
{
    // Every edit moves the pause on; the longest wait counts from the first
    // edit not yet taken.
    m_pause.start();
    if (!m_waiting)
        m_longest.start();
    m_waiting = true;
}

bool TypingSchedule::takeNow()
{
    if (!waiting())
        return false;
    cancel();
    m_due();
    return true;
}

void TypingSchedule::cancel()
{
    m_pause.stop();
    m_longest.stop();
    m_waiting = false;
}
