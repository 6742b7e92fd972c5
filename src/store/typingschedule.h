#pragma once

#include <QTimer>

#include <functional>

/// When the text as typed goes to the recovery file: shortly after typing
/// pauses, at least every few seconds while it goes on, and at once when
/// asked (before anything that can hold up the window). No timer runs while
/// nothing is typed.
class TypingSchedule {
public:
    /// The pause after the last edit before the text is taken.
    static constexpr int PauseMs = 1000;
    /// The longest an edit waits while typing goes on.
    static constexpr int LongestWaitMs = 5000;

    /// due: takes the text; runs on the window's thread.
    explicit TypingSchedule(std::function<void()> due);

    /// The text was edited.
    void edited();
    /// Takes the text now when an edit waits; true when one did.
    bool takeNow();
    /// The edits are safe elsewhere (in the data file): nothing waits.
    void cancel();
    /// An edit waits to be taken.
    bool waiting() const { return m_waiting; }

private:
    QTimer m_pause, m_longest;
    std::function<void()> m_due;
    bool m_waiting = false;
};
