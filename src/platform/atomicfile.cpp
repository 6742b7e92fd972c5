#include "platform/atomicfile.h"

#include "platform/platformerror.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

[[noreturn]] void fail(const QString &path, int error)
{
    throw PlatformError(
        QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

void writeAll(int fd, const QByteArray &content, const QString &path)
{
    const char *p = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(path, n < 0 ? errno : ENOSPC);
        p += n;
        left -= n;
    }
}

void syncDirectory(const QByteArray &dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString sideFilePath(const QString &path)
{
    return path + QStringLiteral(".tmp");
}

void removeStaleSideFile(const QString &path)
{
    ::unlink(QFile::encodeName(sideFilePath(path)).constData());
}

void write(const QString &linkOrPath, const QByteArray &content)
{
    // A link (into a synced folder, say) stays a link: its file is replaced.
    const QFileInfo info(linkOrPath);
    const QString resolved = info.canonicalFilePath();
    const QString path = !info.isSymLink() ? linkOrPath
        : resolved.isEmpty()               ? info.symLinkTarget()
                                           : resolved;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray side = QFile::encodeName(sideFilePath(path));

    // A side file left by a killed write is replaced, never written through:
    // it may be read-only or a link.
    ::unlink(side.constData());
    const int fd = ::open(side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(path, errno);
    try {
        // A file that exists keeps its permissions (the umask would narrow them).
        struct stat st;
        if (::stat(target.constData(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0)
            fail(path, errno);
        writeAll(fd, content, path);
        if (::fsync(fd) != 0)
            fail(path, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(side.constData());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(side.constData());
        fail(path, error);
    }
    if (::rename(side.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(side.constData());
        fail(path, error);
    }
    syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
}

} // namespace AtomicFile
