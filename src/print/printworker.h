#pragma once

#include <QString>

#include <functional>

class QObject;
class QThread;

/// Runs the calls into the print system on a thread of their own, one at a
/// time, so that a print service that accepts a connection and then never
/// answers cannot hold the window: while a call runs, the window's thread
/// goes on with its events (paints, timers, signals, the menus and the close
/// button), and it stops waiting after a time limit or when the program ends.
///
/// A call that overruns is left to finish on its thread, which is given up:
/// the next call gets a new thread. What such a call uses must therefore be
/// owned by the call itself (shared pointers captured by the task).
class PrintWorker {
public:
    PrintWorker();
    ~PrintWorker();
    PrintWorker(const PrintWorker &) = delete;
    PrintWorker &operator=(const PrintWorker &) = delete;

    /// Runs task on the print system's thread and waits for it. A
    /// PlatformError the task throws is thrown here. Throws PlatformError
    /// "The print service does not answer" when the task has not ended within
    /// the time limit, or when the program ends while it waits.
    void run(std::function<void()> task);

    /// True while run waits: a second print request must not start then.
    bool waiting() const { return m_waiting; }
    /// True when the last run stopped waiting before its task ended: what
    /// the task uses may still be in use on the thread given up.
    bool cutShort() const { return m_cutShort; }
    /// True when the last run stopped waiting because the program ends.
    bool programEnded() const { return m_programEnded; }

    /// How long run waits for one task.
    static constexpr int TimeLimitMs = 10000;

private:
    void startThread();
    void abandonThread();

    QThread *m_thread = nullptr;
    QObject *m_context = nullptr; ///< lives on m_thread: the tasks run in its events
    bool m_waiting = false;
    bool m_cutShort = false;
    bool m_programEnded = false;
};
