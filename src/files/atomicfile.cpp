#include "files/atomicfile.h"

#include "files/linkrule.h"
#include "files/pathtext.h"
#include "files/pendingrewrite.h"
#include "files/regularfile.h"
#include "files/wholewrite.h"
#include "values/platformerror.h"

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
    throw PlatformError(QStringLiteral("Cannot write %1: %2")
                            .arg(PathText::shown(path), QString::fromLocal8Bit(std::strerror(error))));
}

void writeAll(int fd, const QByteArray &content, const QString &path)
{
    if (const int error = writeWhole(fd, content))
        fail(path, error);
}

// Writes the bytes prepare gives (after it has set up fd) to the open side
// file and flushes them to disk; on any failure the side file is closed and
// removed before the error goes on.
template <typename Prepare>
void fillSideFile(int fd, const QByteArray &side, const QString &path, Prepare prepare)
{
    try {
        writeAll(fd, prepare(), path);
        if (::fsync(fd) != 0)
            fail(path, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(side.constData());
        throw;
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
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(PathText::shown(path), why));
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
    // Whatever comes of it, the side file is no more readable than the file.
    if (::fchmod(fd, old.st_mode & 0777) != 0)
        fail(path, errno);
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

/// The record of a rewrite in place left by this user, as a regular file:
/// one that anybody else put there is never taken for it.
std::optional<QByteArray> ownPendingRewrite(const QByteArray &pending)
{
    struct stat st;
    if (::lstat(pending.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return std::nullopt;
    QFile file(QFile::decodeName(pending));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The largest file rewritten in place: far above any file of the program's.
constexpr qint64 MaxRewrittenBytes = qint64(64) << 20;

/// The bytes a rewrite in place replaces; throws when they cannot be read.
QByteArray oldBytes(const QString &path)
{
    try {
        return RegularFile::read(path, MaxRewrittenBytes);
    } catch (const PlatformError &e) {
        refuse(path, e.description());
    }
}

/// The bytes the file holds now; none when it cannot be read.
std::optional<QByteArray> currentBytes(const QString &path)
{
    try {
        return RegularFile::read(path, MaxRewrittenBytes);
    } catch (const PlatformError &) {
        return std::nullopt;
    }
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

std::optional<QByteArray> recoverInterruptedWrite(const QString &linkOrPath)
{
    const std::optional<QString> followed = LinkRule::followForWrite(linkOrPath);
    if (!followed)
        return std::nullopt;
    const QString &path = *followed;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray pending = QFile::encodeName(pendingRewritePath(path));
    ::unlink(QFile::encodeName(sideFilePath(path)).constData());
    const std::optional<QByteArray> record = ownPendingRewrite(pending);
    if (!record)
        return std::nullopt;
    struct stat st;
    const bool exists = ::lstat(target.constData(), &st) == 0;
    const std::optional<QByteArray> content = PendingRewrite::newContent(*record);
    const std::optional<QByteArray> current = exists ? currentBytes(path) : QByteArray();
    if (!current)
        return std::nullopt; // left in place: the next start tries again
    // A file that is gone holds nobody's version: the rewrite makes it anew.
    if (!content || (exists && !PendingRewrite::leftBehindBy(*record, *current))) {
        // Another program has written the file since: the rewrite's text is
        // handed back to be kept, and the file stays as it is.
        return content ? *content : *record;
    }
    try {
        // The file may hold only part of its new content: write it whole.
        if (exists)
            rewriteInPlace(target, *content, path);
        else
            write(path, *content);
        ::unlink(pending.constData());
    } catch (const PlatformError &) {
        // Left in place: the next start tries again, nothing is lost.
    }
    return std::nullopt;
}

void discardPendingRewrite(const QString &linkOrPath)
{
    if (const std::optional<QString> path = LinkRule::followForWrite(linkOrPath))
        ::unlink(QFile::encodeName(pendingRewritePath(*path)).constData());
}

bool createNew(const QString &path, const QByteArray &content, unsigned mode)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray side = QFile::encodeName(sideFilePath(path));
    ::unlink(side.constData());
    const int fd = ::open(side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST)
        return false; // another user's file that cannot be removed: another name
    if (fd < 0)
        fail(path, errno);
    fillSideFile(fd, side, path, [&] {
        if (::fchmod(fd, mode & 0777) != 0)
            fail(path, errno);
        return content;
    });
    const bool closed = ::close(fd) == 0;
    // A second name for the whole file: it is never given over anything,
    // a link included.
    const int error = !closed ? errno : ::link(side.constData(), target.constData()) == 0 ? 0 : errno;
    ::unlink(side.constData());
    if (error == EEXIST)
        return false;
    if (error != 0)
        fail(path, error);
    syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
    return true;
}

void write(const QString &linkOrPath, const QByteArray &content)
{
    // A link (into a synced folder, say) stays a link, and the file it names
    // is written, unless another user planted it.
    const QString path = LinkRule::writablePath(linkOrPath);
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
    fillSideFile(fd, side, path, [&] {
        inPlace = exists && !takeOverAttributes(fd, old, path);
        // A rewrite in place first records, whole on disk, what the file
        // holds and what it is to hold: a write killed half-way is finished
        // from it at the next start, and only over those bytes.
        return inPlace ? PendingRewrite::record(oldBytes(path), content) : content;
    });
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(side.constData());
        fail(path, error);
    }
    const QByteArray placed = inPlace ? QFile::encodeName(pendingRewritePath(path)) : target;
    if (::rename(side.constData(), placed.constData()) != 0) {
        const int error = errno;
        ::unlink(side.constData());
        fail(path, error);
    }
    if (inPlace) {
        syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
        rewriteInPlace(target, content, path);
    }
    // The file holds the new content whole: a record left by an earlier
    // rewrite that failed is done with too.
    ::unlink(QFile::encodeName(pendingRewritePath(path)).constData());
    syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
}

} // namespace AtomicFile
