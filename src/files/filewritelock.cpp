#include "files/filewritelock.h"

#include "files/linkrule.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Another copy holds the lock only while it checks and writes, a few
// milliseconds: after this long it is stuck, or the holder is not a copy.
constexpr int WaitSteps = 100;
constexpr long StepNanoseconds = 20'000'000;

bool tryLock(int fd)
{
    struct flock whole { };
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

/// The lock in the way is a reader's: copies of the program take only write
/// locks, so no copy is writing, and a reader may hold its lock for as long
/// as it likes (a signal's save must not wait for it).
bool onlyReaderHolds(int fd)
{
    struct flock whole { };
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &whole) == 0 && whole.l_type == F_RDLCK;
}

} // namespace

FileWriteLock::FileWriteLock(const QString &path)
{
    const std::optional<QString> file = LinkRule::followForWrite(path);
    if (!file)
        return;
    const int fd = ::open(QFile::encodeName(*file).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    for (int step = 0; step < WaitSteps; ++step) {
        if (tryLock(fd)) {
            m_fd = fd;
            return;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            break; // a file system without these locks
        if (onlyReaderHolds(fd))
            break;
        const timespec pause{0, StepNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
}

FileWriteLock::FileWriteLock(FileWriteLock &&other) noexcept
    : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FileWriteLock::~FileWriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
