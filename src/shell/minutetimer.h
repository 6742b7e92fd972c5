#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class TextViews;

/// The timer behind the status line's clock and the autosave. Its first
/// tick, a second after startup, gives the text the focus; after that it
/// ticks once a minute and refreshes the status line; every twelfth tick
/// writes the backup: eleven minutes after the first tick, then every twelve
/// minutes, as the help says. The welcome text's "every ten minutes" is its
/// own wording, kept as users have always read it.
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
    /// The ticks that only count before the one that writes the backup.
    static constexpr int TicksBeforeBackup = 11;

    QWidget &m_window;
    const TextViews &m_views;
    Callbacks m_callbacks;
    QTimer m_timer;
    int m_minutesSinceBackup = 0;
};
