/*
 * Keeps files private to the user through plain system calls. write() and create() share
 * writeSideFile(), which puts the flushed content under a neighbouring name; they differ in the
 * last step, a rename that replaces or a hard link that yields to an existing name, and then flush
 * the folder. Neither calls makeFolder(), so the folder has to exist beforehand. A failed write
 * throws PlatformError, while the reading functions answer with an empty result or -1.
 */
#include "files/privatefile.h"

#include "files/wholewrite.h"
#include "values/platformerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFile {
namespace {

/// What checkWritable() writes: room for a text of the window's size.
constexpr qsizetype ProbeBytes = 64 * 1024;

[[noreturn]] void fail(const QString &path, int error)
{
    // Both texts go into a single arg() call, so a %2 that happens to be in the path is not filled
    // in.
    throw PlatformError(
        QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, why));
}

QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

// The file's own fsync() does not cover its name, which is an entry of the folder. By the time
// this runs the file is in place, so failures here are passed over.
void syncFolderOf(const QString &path)
{
    const int fd
        = ::open(bytesOf(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// A new side file beside path holding content, flushed to disk; its name.
QByteArray writeSideFile(const QString &path, const QByteArray &content)
{
    const QByteArray side = bytesOf(path + QStringLiteral(".tmp"));
    // Left by a killed write, or put there by someone: replaced, never
    // written through.
    ::unlink(side.constData());
    const int fd = ::open(side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(path, errno);
    int error = writeWhole(fd, content);
    // Flushed before the final name is given: after a crash that name could otherwise stand for a
    // file whose bytes had not reached the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(side.constData());
        fail(path, error);
    }
    return side;
}

void makeOne(const QString &folder)
{
    const QByteArray name = bytesOf(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        fail(folder, errno);
    // An existing name was accepted above, so what has it is looked at now; lstat() shows a link
    // as a link, which the next test refuses.
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        fail(folder, errno);
    if (!S_ISDIR(st.st_mode))
        refuse(folder, QStringLiteral("it is not a folder"));
    if (st.st_uid != ::geteuid())
        refuse(folder, QStringLiteral("it belongs to another user"));
    // Drops the bits of group and others and keeps the owner's: 0755 becomes 0700, 0550 becomes
    // 0500.
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), st.st_mode & 0700) != 0)
        fail(folder, errno);
}

} // namespace

void makeFolder(const QString &folder, int ownLevels)
{
    const QString parent = QFileInfo(folder).absolutePath();
    // For /a/b/c with two own levels, /a is made if missing, then /a/b and /a/b/c go through
    // makeOne(). Own parents are visited even when they exist, so that their owner and mode are
    // checked. The root is its own parent, which ends the climb.
    if (ownLevels > 1)
        makeFolder(parent, ownLevels - 1);
    else if (!QFileInfo(parent).isDir() && parent != folder)
        makeFolder(parent, 0);
    if (ownLevels > 0)
        makeOne(folder);
    else if (::mkdir(bytesOf(folder).constData(), 0700) != 0 && errno != EEXIST)
        fail(folder, errno);
}

bool isOwnFolder(const QString &folder)
{
    struct stat st;
    return ::lstat(bytesOf(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0;
}

void checkWritable(const QString &folder)
{
    makeFolder(folder);
    // Room for a text of the window's size, written and gone again; each
    // process probes under its own name.
    const QString probe = folder + QStringLiteral("/.probe-%1").arg(::getpid());
    const QByteArray name = bytesOf(probe);
    ::unlink(name.constData());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(folder, errno);
    int error = writeWhole(fd, QByteArray(ProbeBytes, ' '));
    // A file system may report lack of room as late as close().
    if (::close(fd) != 0 && error == 0)
        error = errno;
    ::unlink(name.constData());
    if (error != 0)
        fail(folder, error);
}

void write(const QString &path, const QByteArray &content)
{
    const QByteArray side = writeSideFile(path, content);
    // A rename replaces whatever has the name, a link included.
    if (::rename(side.constData(), bytesOf(path).constData()) != 0) {
        const int error = errno;
        ::unlink(side.constData());
        fail(path, error);
    }
    syncFolderOf(path);
}

bool create(const QString &path, const QByteArray &content)
{
    const QByteArray side = writeSideFile(path, content);
    // A hard link is made only where the name is free: never two at once.
    const int result = ::link(side.constData(), bytesOf(path).constData());
    // errno means something only after a failed link(), so the tests below look at result as well.
    const int error = errno;
    ::unlink(side.constData());
    if (result != 0 && error == EEXIST)
        return false;
    if (result != 0)
        fail(path, error);
    syncFolderOf(path);
    return true;
}

namespace {

/// The first bytes of the regular file at path (no link followed): all of
/// them when it holds at most maxBytes, else with start the first maxBytes
/// and without it none.
std::optional<QByteArray> readUpTo(const QString &path, qint64 maxBytes, bool start)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait; the type is tested on the
    // open descriptor.
    const int fd = ::open(bytesOf(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<QByteArray> content;
    // With maxBytes 100, a file of 250 bytes gives its first 100 when start is set and nothing
    // otherwise.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (start || st.st_size <= maxBytes)) {
        QByteArray bytes(qsizetype(qMin<qint64>(st.st_size, maxBytes)), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        // The buffer was not initialized, so the part that a file shortened meanwhile did not fill
        // is cut off.
        bytes.truncate(got);
        content = bytes;
    }
    ::close(fd);
    return content;
}

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes)
{
    return readUpTo(path, maxBytes, false);
}

std::optional<QByteArray> readStart(const QString &path, qint64 maxBytes)
{
    return readUpTo(path, maxBytes, true);
}

QStringList list(const QString &folder, const QString &suffix)
{
    return list(folder, QStringList{suffix});
}

QStringList list(const QString &folder, const QStringList &suffixes)
{
    // Names first, a file's type only for a name that ends in a suffix: a
    // folder full of other files costs only their names.
    QList<QByteArray> wanted;
    for (const QString &suffix : suffixes)
        wanted << suffix.toUtf8();
    const auto matches = [&](const char *name, size_t length) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const QByteArray &w) {
            return length >= size_t(w.size())
                && std::memcmp(name + length - w.size(), w.constData(), w.size()) == 0;
        });
    };
    QStringList names;
    DIR *dir = ::opendir(bytesOf(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        if (!matches(entry->d_name, std::strlen(entry->d_name)))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        // Some file systems do not tell the type here; size() then finds out with lstat(), and 0
        // or more means a regular file. Links are left out either way.
        const bool regular = entry->d_type == DT_UNKNOWN ? size(folder + QLatin1Char('/') + name) >= 0
                                                         : entry->d_type == DT_REG;
        if (regular)
            names << name;
    }
    ::closedir(dir);
    names.sort();
    return names;
}

QByteArray folderStamp(const QString &folder)
{
    struct stat st;
    if (::lstat(bytesOf(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QByteArray();
    // Six 64-bit values lie without gaps, so equal values give equal bytes, 48 of them. Device and
    // inode help to notice another folder put in this one's place.
    const qint64 parts[] = {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_mtim.tv_sec),
        qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char *>(parts), sizeof parts);
}

qint64 size(const QString &path)
{
    struct stat st;
    if (::lstat(bytesOf(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

bool remove(const QString &path)
{
    // A file that was not there counts as removed.
    return ::unlink(bytesOf(path).constData()) == 0 || errno == ENOENT;
}

} // namespace PrivateFile
