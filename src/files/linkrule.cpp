#include "files/linkrule.h"

#include "files/pathtext.h"
#include "values/platformerror.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace LinkRule {
namespace {

constexpr int MaxLinks = 40; // as the kernel's own limit for one path

/// A folder that users other than its owner can write: a link in it may be
/// another user's.
bool othersCanWrite(const struct stat &folder)
{
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

/// The link at path (already known to be one) may be followed.
bool mayFollow(const QByteArray &path, const struct stat &link)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
    struct stat st;
    if (::stat(folder.constData(), &st) != 0)
        return false;
    return !othersCanWrite(st) || link.st_uid == st.st_uid || link.st_uid == ::geteuid();
}

/// Where the link at path points, as a path of its own.
QByteArray linkTarget(const QByteArray &path)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n >= target.size())
        return {};
    target.truncate(n);
    if (target.startsWith('/'))
        return target;
    const qsizetype slash = path.lastIndexOf('/');
    return slash >= 0 ? path.left(slash + 1) + target : target;
}

} // namespace

bool mayTakeFileOf(unsigned owner, const QString &folder)
{
    if (owner == ::geteuid())
        return true;
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return owner == st.st_uid && !othersCanWrite(st);
}

std::optional<QString> followForWrite(const QString &path)
{
    QByteArray current = QFile::encodeName(path);
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return hops == 0 ? path : QFile::decodeName(current);
        if (!mayFollow(current, st))
            return std::nullopt;
        current = linkTarget(current);
        if (current.isEmpty())
            return std::nullopt;
    }
    return std::nullopt;
}

QString writablePath(const QString &path)
{
    if (const std::optional<QString> followed = followForWrite(path))
        return *followed;
    throw PlatformError(QStringLiteral("Cannot write %1: it is a link that another user made in a folder "
                                       "others can write")
                            .arg(PathText::shown(path)));
}

} // namespace LinkRule
