#include "ipc/instancelock.h"

#include "files/linkrule.h"
#include "files/privatefile.h"
#include "values/platformerror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

QString InstanceLock::notesKey(const QString &dataFilePath)
{
    // Links are followed as a write follows them: the notes are the file a
    // save writes.
    const QString file = LinkRule::followForWrite(dataFilePath).value_or(dataFilePath);
    const QFileInfo info(file);
    QByteArray identity = QFile::encodeName(info.fileName());
    struct stat st;
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &st) == 0)
        identity += '\0' + QByteArray::number(quint64(st.st_dev), 16) + ':'
            + QByteArray::number(quint64(st.st_ino), 16);
    else
        identity += '\0' + QFile::encodeName(info.absoluteFilePath());
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

bool InstanceLock::claim(const QString &dataFilePath)
{
    if (m_fd >= 0)
        return true;
    const int fd = openClaim(m_folder, notesKey(dataFilePath));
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
