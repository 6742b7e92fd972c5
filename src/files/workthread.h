#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// One thread of its own that runs the jobs handed to it in turn, so that
/// reading files and merging texts never hold up the window. A job hands
/// its result back to the window's thread itself (a queued call). The thread
/// starts with the first job.
class WorkThread {
public:
    WorkThread() = default;
    /// Drops the jobs not started, waits for the one running, ends the thread.
    ~WorkThread();
    WorkThread(const WorkThread &) = delete;
    WorkThread &operator=(const WorkThread &) = delete;

    /// Queues job to run after those queued before it.
    void post(std::function<void()> job);
    /// Waits until every job queued so far has run.
    void finish();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
