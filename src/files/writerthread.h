#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

/// Runs file writes on a thread of its own, so that the window's thread
/// never waits for the disk. Each job is named after what it writes: a job
/// queued while an earlier one of the same name still waits replaces it, so
/// only the newest version of a file is written. Jobs run in the order
/// their names were first queued. Every function may be called from any
/// thread.
class WriterThread {
public:
    WriterThread();
    /// Waits at most ExitWaitMs for the queued jobs (not again after a
    /// finish() whose time ran out); a job still held up by the disk after
    /// that is left to the process's end.
    ~WriterThread();
    WriterThread(const WriterThread &) = delete;
    WriterThread &operator=(const WriterThread &) = delete;

    /// How long the end of the program waits for the disk: as long as a
    /// signal gives the window's thread before the last save
    /// (SignalWatchdog::GraceMs).
    static constexpr int ExitWaitMs = 1500;

    /// Queues job under name; returns at once.
    void submit(const QString &name, std::function<void()> job);
    /// Waits until every job queued so far is done, at most timeoutMs
    /// (negative: without limit). False when time ran out.
    bool finish(int timeoutMs = -1);

private:
    struct State;
    /// Shared with the thread, which may outlive this object when the disk
    /// holds a write up at the end.
    std::shared_ptr<State> m_state;
    /// A finish() with a limit ran out of time: the disk holds a job up.
    std::atomic<bool> m_heldUp = false;
};
