#pragma once

#include <QString>

/// One running copy per set of notes. The claim is an advisory lock on the
/// folder that really holds the data file (links followed), so copies started
/// in any environment, through a bind mount or through another link to the
/// same file all meet on it; and the kernel drops it when the holder ends,
/// however it ends, so a killed copy never blocks the next start. No file is
/// created for it anywhere.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    /// True when the claim for the notes in dataFilePath was taken (or is
    /// already held); false when another copy holds it.
    bool claim(const QString &dataFilePath);

    /// The folder whose lock stands for the notes in dataFilePath: the folder
    /// of the file the path finally names, or the path's own folder when
    /// that cannot be resolved.
    static QString notesFolder(const QString &dataFilePath);

    /// A short name for the notes in dataFilePath, the same for every path
    /// that leads to them (from notesFolder): hexadecimal digits only.
    static QString notesKey(const QString &dataFilePath);

private:
    int m_fd = -1;
};
