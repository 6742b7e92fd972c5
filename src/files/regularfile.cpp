#include "files/regularfile.h"

#include "files/pathtext.h"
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
    explicit Opened(const QString &path, int flags = 0)
    {
        m_fd = ::open(
            QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags);
        if (m_fd < 0)
            failErrno(path, errno);
        if (::fstat(m_fd, &m_stat) != 0) {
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
    unsigned owner() const { return m_stat.st_uid; }

private:
    int m_fd = -1;
    struct stat m_stat { };
};

} // namespace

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

namespace {

/// The rest of the open file, up to one byte past maxBytes: a file that
/// grew since its size was taken is refused too.
std::optional<QByteArray> readOpened(const Opened &file, const QString &path, qint64 maxBytes)
{
    if (file.size() > maxBytes)
        return std::nullopt;
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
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

} // namespace

std::optional<QByteArray> readAtMost(const QString &path, qint64 maxBytes, unsigned *mode)
{
    const Opened file(path);
    if (mode)
        *mode = file.mode();
    return readOpened(file, path, maxBytes);
}

std::optional<QByteArray> readOwnedBy(
    const QString &path, qint64 maxBytes, const std::function<bool(unsigned owner)> &trusted)
{
    // The owner is judged on the file opened, so that nothing put in its
    // place between the test and the read is read.
    const Opened file(path, O_NOFOLLOW);
    if (!trusted(file.owner()))
        return std::nullopt;
    return readOpened(file, path, maxBytes);
}

QByteArray read(const QString &path, qint64 maxBytes, unsigned *mode)
{
    std::optional<QByteArray> bytes = readAtMost(path, maxBytes, mode);
    if (!bytes)
        fail(path, QStringLiteral("it is longer than %1 bytes").arg(maxBytes));
    return std::move(*bytes);
}

} // namespace RegularFile
