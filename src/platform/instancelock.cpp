/*
 * Claims a set of notes by locking its folder. The data file's path is followed through its links
 * to a real folder, which is opened and locked with flock; the open descriptor is the claim, held
 * until the destructor closes it. The key is hashed from the same folder, so lock and key agree on
 * which notes are meant.
 */
#include "platform/instancelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Follows a chain of links (some may dangle: the notes are not written yet).
QString finalTarget(const QString &path)
{
    QString current = path;
    // The limit ends a circle of links; the path then comes back as given.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return path;
}

int openFolder(const QString &folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::notesFolder(const QString &dataFilePath)
{
    const QString folder = QFileInfo(finalTarget(dataFilePath)).absolutePath();
    // Empty when the folder does not exist.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(dataFilePath).absolutePath() : canonical;
}

QString InstanceLock::notesKey(const QString &dataFilePath)
{
    const QByteArray folder = QFile::encodeName(notesFolder(dataFilePath));
    // 32 hexadecimal digits keep the first 16 of the hash's 32 bytes.
    return QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(32));
}

bool InstanceLock::claim(const QString &dataFilePath)
{
    if (m_fd >= 0)
        return true;
    int fd = openFolder(notesFolder(dataFilePath));
    if (fd < 0)
        fd = openFolder(QFileInfo(dataFilePath).absolutePath());
    if (fd < 0)
        return true; // no folder to claim: never refuse to start for it
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Read before close, which may overwrite errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held; // a file system without locks never refuses a start
    }
    // Left open, since closing it would drop the lock.
    m_fd = fd;
    return true;
}
