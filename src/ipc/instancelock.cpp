#include "ipc/instancelock.h"

#include "files/noteskey.h"
#include "files/privatefile.h"
#include "values/platformerror.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

/// The claim's file in folder, private to the user; -1 when none can be had.
int openClaim(const QString &folder, const QString &key)
{
    try {
        PrivateFile::makeFolder(folder);
    } catch (const PlatformError &) {
        return -1;
    }
    const QByteArray file = QFile::encodeName(folder) + "/" + key.toLatin1() + ".lock";
    return ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

InstanceLock::InstanceLock(const QString &lockFolder)
    : m_folder(lockFolder)
{
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::claim(const NotesKey &notes)
{
    if (m_fd >= 0)
        return true;
    const int fd = openClaim(m_folder, notes.meetingName());
    if (fd < 0)
        return true; // no place for the claim: never refuse to start for it
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held; // a file system without locks never refuses a start
    }
    m_fd = fd;
    return true;
}
