#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class TextViews;

/// The timer behind the status line's clock and the autosave. Its first
/// tick, a second after startup, gives the text the focus; after that it
/// ticks once a minute, refreshes the status line and writes the backup
/// every eleventh minute.
class MinuteTimer : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> refreshStatus;
        std::function<void()> autosave;
    };

    /// window: the main window, whose text gets the focus unless it is minimised.
    MinuteTimer(QWidget &window, const TextViews &views, Callbacks callbacks);

    /// Starts the fast first tick and the count of minutes from zero.
    void start();
    void stop() { m_timer.stop(); }
    /// One tick, as the timer runs it.
    void tick();

    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    int minutesSinceBackup() const { return m_minutesSinceBackup; }

private:
    static constexpr int FirstTickMs = 1000;
    static constexpr int MinuteMs = 60000;
    /// Minutes counted before the backup is written on the next tick.
    static constexpr int MinutesBetweenBackups = 10;

    QWidget &m_window;
    const TextViews &m_views;
    Callbacks m_callbacks;
    QTimer m_timer;
    int m_minutesSinceBackup = 0;
};
