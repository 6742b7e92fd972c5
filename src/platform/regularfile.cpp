/*
 * Opens a path, makes sure through the open descriptor that a regular file is behind it, and reads
 * it within a byte limit. An object owns the descriptor while bytes are read, so it is closed on
 * return and on a throw alike. Failures to open or read end in one kind of exception whose text
 * names the file, while the two status queries report failure through their return value.
 */
#include "platform/regularfile.h"

#include "platform/pathtext.h"
#include "values/platformerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw PlatformError(QStringLiteral("Cannot read %1: %2").arg(PathText::shown(path), why));
}

[[noreturn]] void failErrno(const QString &path, int error)
{
    fail(path, QString::fromLocal8Bit(std::strerror(error)));
}

QString kindOf(mode_t mode)
{
    return S_ISDIR(mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
}

/// An open descriptor of the regular file at path and its status. Opening
/// does not wait: a FIFO with no writer would block forever.
class Opened {
public:
    // The destructor does not run when the constructor throws, so each failure after the open
    // closes the descriptor here. The kind is taken from the descriptor and not from the path
    // again, so it is that of the very file read later.
    explicit Opened(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            failErrno(path, errno);
        if (::fstat(m_fd, &m_stat) != 0) {
            // close may overwrite errno, so the cause is kept first.
            const int error = errno;
            ::close(m_fd);
            failErrno(path, error);
        }
        if (!S_ISREG(m_stat.st_mode)) {
            ::close(m_fd);
            fail(path, kindOf(m_stat.st_mode));
        }
    }
    ~Opened() { ::close(m_fd); }
    Opened(const Opened &) = delete;
    Opened &operator=(const Opened &) = delete;

    int fd() const { return m_fd; }
    qint64 size() const { return m_stat.st_size; }
    unsigned mode() const { return m_stat.st_mode & 0777; }

private:
    int m_fd = -1;
    struct stat m_stat { };
};

} // namespace

// A path that cannot be examined, a missing one included, gives false.
bool isOtherThanFile(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::optional<unsigned> mode(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return st.st_mode & 0777;
}

std::optional<QByteArray> readAtMost(const QString &path, qint64 maxBytes, unsigned *mode)
{
    const Opened file(path);
    // Set before the size check, so the caller has the permission bits even when the file is too
    // long.
    if (mode)
        *mode = file.mode();
    if (file.size() > maxBytes)
        return std::nullopt;
    // Read to the end, whatever the size said, up to one byte past the
    // limit: a file that grew since is refused too.
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    // With maxBytes 10 the buffer holds 11: a 10-byte file ends with done at 10 and is returned,
    // an 11-byte one fills the buffer and is refused.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failErrno(path, errno);
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes)
        return std::nullopt;
    bytes.truncate(done);
    return bytes;
}

QByteArray read(const QString &path, qint64 maxBytes, unsigned *mode)
{
    std::optional<QByteArray> bytes = readAtMost(path, maxBytes, mode);
    if (!bytes)
        fail(path, QStringLiteral("it is longer than %1 bytes").arg(maxBytes));
    return std::move(*bytes);
}

} // namespace RegularFile
