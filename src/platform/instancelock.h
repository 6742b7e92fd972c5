#pragma once

#include <QString>

/// One running copy per program directory. The claim is an advisory lock on a
/// file in the user's runtime directory, so the kernel drops it when the
/// holder ends, however it ends: a killed copy never blocks the next start.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    /// True when the claim for directory was taken (or is already held).
    bool claim(const QString &directory);

private:
    int m_fd = -1;
};
