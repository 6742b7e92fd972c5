#pragma once

#include <QString>

class NotesKey;

/// One running copy per set of notes, that is per data file. The claim is
/// an advisory lock on a file in the user's own state folder (0700), named by
/// the notes' meeting name (NotesKey::meetingName): copies started in any environment, through a bind mount
/// or through another link to the same file all meet on it, and nobody else can take it (a user who may only
/// read the notes' folder cannot keep the owner's copy from starting). The kernel drops it when the holder
/// ends, however it ends, so a killed copy never blocks the next start.
class InstanceLock {
public:
    /// lockFolder: where the claims are kept, the user's state folder for
    /// the program (UserFolders::state()); created on demand.
    explicit InstanceLock(const QString &lockFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    /// True when the claim for the notes was taken (or is already held);
    /// false when another copy holds it.
    bool claim(const NotesKey &notes);

private:
    QString m_folder;
    int m_fd = -1;
};
