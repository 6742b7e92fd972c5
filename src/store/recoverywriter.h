#pragma once

#include "store/recoveryfile.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

/// Writes the recovery file on a thread of its own, so that no key ever
/// waits for the disk: submit() hands over a text and returns at once; the
/// thread writes the latest one whole. A text equal to the last one handed
/// over (with the same base) costs no write. Every function may be called from any thread.
class RecoveryWriter {
public:
    RecoveryWriter() = default;
    /// Finishes what was asked (the last text, a removal), then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    /// The file written; set before the first submit().
    void setPath(const QString &path);
    QString path() const;

    /// Queues content to be written; a text and base equal to the last ones
    /// queued are dropped.
    void submit(const RecoveryFile::Content &content);
    /// The file goes away (its text is safe elsewhere); a write still
    /// queued is dropped.
    void discard();

    /// The text last queued and not discarded since: what the file holds or
    /// is about to hold.
    std::optional<RecoveryFile::Content> latest() const;
    /// Writes latest() whole now, on the calling thread, whatever the
    /// writer's thread is doing (a signal's last save when the window's
    /// thread is stuck). False when there was nothing to write or the write
    /// failed.
    bool writeLatestNow();

    /// Waits until everything queued is done.
    void finish();

private:
    enum class Job { None, Write, Remove };
    void run();
    void startThread();
    /// Does one job with the file; called with no lock held.
    void perform(Job job, const std::optional<RecoveryFile::Content> &content);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    QString m_path;
    Job m_job = Job::None;
    std::optional<RecoveryFile::Content> m_latest;
    bool m_busy = false;
    bool m_stop = false;
    /// One write or removal of the file at a time, from any thread.
    std::mutex m_fileMutex;
    std::thread m_thread;
};
