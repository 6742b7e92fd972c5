/*
 * Named jobs wait in a queue inside a State that the object and its detached thread share, so
 * either may end first. submit() replaces or appends a job under the mutex and wakes the thread,
 * which runs one job at a time with the mutex free. finish() waits for an empty queue and no
 * running job; the destructor relies on it before telling the thread to stop.
 */
#include "files/writerthread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

struct WriterThread::State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::pair<QString, std::function<void()>>> jobs;
    bool busy = false;
    bool stop = false;
    bool started = false;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty())
                return; // stopped with nothing left to do
            std::function<void()> job = std::move(jobs.front().second);
            jobs.pop_front();
            busy = true;
            lock.unlock();
            job();
            job = nullptr; // what it holds goes with it, off the lock
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }
};

WriterThread::WriterThread()
    : m_state(std::make_shared<State>())
{
}

WriterThread::~WriterThread()
{
    if (!m_heldUp)
        finish(ExitWaitMs);
    {
        std::lock_guard lock(m_state->mutex);
        // This drops no job: run() returns only on an empty queue, so what is left goes on while
        // the process lives.
        m_state->stop = true;
    }
    m_state->wake.notify_all();
}

void WriterThread::submit(const QString &name, std::function<void()> job)
{
    State &s = *m_state;
    {
        std::lock_guard lock(s.mutex);
        bool replaced = false;
        for (auto &queued : s.jobs)
            if (queued.first == name) {
                // The new job keeps the old one's place: with A and B waiting, a second A still
                // runs before B. A running job has already left the queue, so its name is appended
                // anew.
                queued.second = std::move(job);
                replaced = true;
                break;
            }
        if (!replaced)
            s.jobs.emplace_back(name, std::move(job));
        if (!s.started) {
            s.started = true;
            // The thread keeps the state alive as long as it runs.
            std::thread([state = m_state] { state->run(); }).detach();
        }
    }
    s.wake.notify_all();
}

bool WriterThread::finish(int timeoutMs)
{
    State &s = *m_state;
    std::unique_lock lock(s.mutex);
    const auto done = [&s] { return s.jobs.empty() && !s.busy; };
    bool finished = true;
    if (timeoutMs < 0)
        s.idle.wait(lock, done);
    else
        finished = s.idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    m_heldUp = !finished;
    return finished;
}
