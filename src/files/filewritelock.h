#pragma once

#include <QString>

/// A write lock on a file itself, held while it lives: copies of the
/// program that reach one file through different names (hard links in two
/// folders, two users) check it for another program's change and write it
/// one after the other. It is an open-file-description lock, taken on the
/// file opened for writing, so a reader cannot take it; a link is followed as
/// a write follows it. It waits a little for another holder and then goes
/// on without the lock, so a stuck copy never stops a save; a reader's lock
/// (no copy takes one) is not waited for at all.
class FileWriteLock {
public:
    explicit FileWriteLock(const QString &path);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock &) = delete;
    FileWriteLock &operator=(const FileWriteLock &) = delete;
    FileWriteLock(FileWriteLock &&other) noexcept;
    FileWriteLock &operator=(FileWriteLock &&) = delete;

    /// The lock was taken (false when there is no file, it cannot be
    /// written, or the wait ran out).
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
