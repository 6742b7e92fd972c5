/*
 * Hands recovery texts to a background thread through a single slot, m_job with m_latest, which a
 * newer request overwrites. m_mutex guards that slot and is released during disk work, so submit()
 * and discard() don't wait for it; m_fileMutex keeps the thread and writeLatestNow() from touching
 * the file together.
 */
#include "store/recoverywriter.h"

#include "files/privatefile.h"
#include "values/platformerror.h"

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The thread exists only once something was submitted or discarded. Joining waits for a job
    // still queued, since run() leaves only when there is none.
    if (m_thread.joinable())
        m_thread.join();
}

void RecoveryWriter::setPath(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_path = path;
}

QString RecoveryWriter::path() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

void RecoveryWriter::startThread()
{
    // Called with m_mutex held, so two callers cannot both start a thread.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void RecoveryWriter::submit(const RecoveryFile::Content &content)
{
    {
        std::lock_guard lock(m_mutex);
        // The time and the data file's fingerprint are not compared: a text that differs in these
        // alone is dropped.
        if (m_latest && m_latest->text == content.text && m_latest->base == content.base)
            return;
        m_latest = content;
        m_job = Job::Write;
        startThread();
    }
    m_wake.notify_all();
}

void RecoveryWriter::discard()
{
    {
        std::lock_guard lock(m_mutex);
        m_latest.reset();
        m_job = Job::Remove;
        startThread();
    }
    m_wake.notify_all();
}

std::optional<RecoveryFile::Content> RecoveryWriter::latest() const
{
    std::lock_guard lock(m_mutex);
    return m_latest;
}

bool RecoveryWriter::writeLatestNow()
{
    const std::optional<RecoveryFile::Content> content = latest();
    if (!content)
        return false;
    // path() takes m_mutex while this lock is held, so nothing may take m_fileMutex while holding
    // m_mutex.
    std::lock_guard file(m_fileMutex);
    try {
        RecoveryFile::write(path(), *content);
        return true;
    } catch (const PlatformError &) {
        return false;
    }
}

void RecoveryWriter::finish()
{
    std::unique_lock lock(m_mutex);
    // The slot is emptied before the job is performed, so m_busy is needed to cover the work
    // itself.
    m_idle.wait(lock, [this] { return m_job == Job::None && !m_busy; });
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_job != Job::None; });
        if (m_job == Job::None)
            return; // stopped with nothing left to do
        const Job job = m_job;
        // Copied under the same lock as the job, so a Write has a content: submit() sets both
        // together and discard() replaces both.
        const std::optional<RecoveryFile::Content> content = m_latest;
        // Cleared before the lock is released: a request that arrives during the disk work then
        // stays queued for the next round.
        m_job = Job::None;
        m_busy = true;
        lock.unlock();
        perform(job, content);
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

void RecoveryWriter::perform(Job job, const std::optional<RecoveryFile::Content> &content)
{
    std::lock_guard file(m_fileMutex);
    const QString target = path();
    if (job == Job::Remove) {
        PrivateFile::remove(target);
        return;
    }
    // A write that fails (a full disk) is tried again with the next text;
    // the data file's own saves say what went wrong.
    ignoreErrors([&] { RecoveryFile::write(target, *content); });
}
