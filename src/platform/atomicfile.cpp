#include "platform/atomicfile.h"

#include "platform/platformerror.h"

#include <QFile>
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

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, why));
}

/// Only a regular file is replaced, and only one that the writer could open
/// for writing: a file its owner made read-only stays as it is.
void checkReplaceable(const QByteArray &target, const struct stat &st, const QString &path)
{
    if (!S_ISREG(st.st_mode))
        refuse(path, QStringLiteral("it is not a regular file"));
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        fail(path, errno);
}

/// Gives the side file the owner, group and mode of the file it replaces.
/// False when the file must be rewritten in place instead: it has other hard
/// links, or its owner or group cannot be given to a new file.
bool takeOverAttributes(int fd, const struct stat &old, const QString &path)
{
    if (old.st_nlink > 1)
        return false;
    struct stat mine;
    if (::fstat(fd, &mine) != 0)
        fail(path, errno);
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        fail(path, errno);
    return true;
}

/// Overwrites the file's bytes and cuts it to the new length: its inode, and
/// with it owner, group, mode and hard links, stay as they are.
void rewriteInPlace(const QByteArray &target, const QByteArray &content, const QString &path)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(path, errno);
    try {
        struct stat st;
        if (::fstat(fd, &st) != 0)
            fail(path, errno);
        if (!S_ISREG(st.st_mode))
            refuse(path, QStringLiteral("it is not a regular file"));
        writeAll(fd, content, path);
        if (::ftruncate(fd, content.size()) != 0 || ::fsync(fd) != 0)
            fail(path, errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        fail(path, errno);
}

/// The file a write goes to: a link (into a synced folder, say) stays a
/// link, and the file it names is written.
QString writtenPath(const QString &linkOrPath)
{
    const QFileInfo info(linkOrPath);
    if (!info.isSymLink())
        return linkOrPath;
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

} // namespace

namespace {

/// A name beside path that sync engines leave alone: Syncthing skips every
/// name that starts as its own temporary files do ("~syncthing~"), and
/// Nextcloud and Dropbox skip "~*.tmp". A save is thus one change to them,
/// the file replaced whole, and a side file is never synced.
QString unsyncedName(const QString &path, const QString &what)
{
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/~syncthing~") + info.fileName() + QStringLiteral(".scriblet-")
        + what + QStringLiteral(".tmp");
}

} // namespace

QString sideFilePath(const QString &path)
{
    return unsyncedName(path, QStringLiteral("new"));
}

QString pendingRewritePath(const QString &path)
{
    return unsyncedName(path, QStringLiteral("rewrite"));
}

void recoverInterruptedWrite(const QString &linkOrPath)
{
    const QString path = writtenPath(linkOrPath);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray pending = QFile::encodeName(pendingRewritePath(path));
    struct stat st;
    if (::lstat(pending.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        // The file may hold only part of its new content: write it whole.
        QFile whole(pendingRewritePath(path));
        if (whole.open(QIODevice::ReadOnly)) {
            const QByteArray content = whole.readAll();
            whole.close();
            try {
                if (::lstat(target.constData(), &st) == 0)
                    rewriteInPlace(target, content, path);
                else if (::rename(pending.constData(), target.constData()) != 0)
                    fail(path, errno);
                ::unlink(pending.constData());
            } catch (const PlatformError &) {
                // Left in place: the next start tries again, nothing is lost.
            }
        }
    }
    ::unlink(QFile::encodeName(sideFilePath(path)).constData());
}

void write(const QString &linkOrPath, const QByteArray &content)
{
    const QString path = writtenPath(linkOrPath);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray side = QFile::encodeName(sideFilePath(path));

    struct stat old;
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists)
        checkReplaceable(target, old, path);

    // A side file left by a killed write is replaced, never written through:
    // it may be read-only or a link.
    ::unlink(side.constData());
    const int fd = ::open(side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(path, errno);
    bool inPlace = false;
    try {
        if (exists)
            inPlace = !takeOverAttributes(fd, old, path);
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
    if (inPlace) {
        // The new content is whole on disk, under a name of its own, before
        // the file itself is rewritten: a write killed half-way is finished
        // from it at the next start.
        const QByteArray pending = QFile::encodeName(pendingRewritePath(path));
        if (::rename(side.constData(), pending.constData()) != 0) {
            const int error = errno;
            ::unlink(side.constData());
            fail(path, error);
        }
        syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
        rewriteInPlace(target, content, path);
        ::unlink(pending.constData());
    } else if (::rename(side.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(side.constData());
        fail(path, error);
    }
    syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
}

} // namespace AtomicFile
