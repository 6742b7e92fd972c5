#include "files/filewatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace {

// A burst of changes (a rename after a write, a conflict copy beside a new
// version) is reported once, this long after its first change.
constexpr int SettleMs = 100;

// What changes a file's content, or puts another file in its place.
constexpr unsigned FileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr unsigned FolderEvents = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr unsigned LinkFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

/// The file path finally names: links followed, also to a file that does
/// not exist (yet).
QString resolved(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        // A link to nothing: follow it by hand to where the file would be.
        current = QDir(info.absolutePath()).absoluteFilePath(info.symLinkTarget());
    }
    return current;
}

} // namespace

FileWatch::FileWatch(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::settled);
}

FileWatch::~FileWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileWatch::watch(const QString &path)
{
    if (m_fd < 0) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0)
            return false;
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FileWatch::readEvents);
    }
    m_path = path;
    return arm();
}

int FileWatch::addWatch(const QString &path, unsigned mask)
{
    return ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), mask | IN_DONT_FOLLOW);
}

/// Watches the file the path names now, its folder, and the link's folder.
/// Adding a watch the kernel already has changes nothing; the watch of a
/// file that was replaced is dropped.
bool FileWatch::arm()
{
    m_target = resolved(m_path);
    const QString folder = QFileInfo(m_target).absolutePath();
    const QString linkFolder = QFileInfo(m_path).absolutePath();
    const int file = addWatch(m_target, FileEvents);
    if (m_fileWatch >= 0 && file != m_fileWatch)
        ::inotify_rm_watch(m_fd, m_fileWatch);
    m_fileWatch = file;
    m_folderWatch = addWatch(folder, FolderEvents | IN_ONLYDIR);
    // The link's own folder, only for what replaces or removes the link.
    if (QFileInfo(m_path).isSymLink() && linkFolder != folder)
        m_linkFolderWatch = addWatch(linkFolder, LinkFolderEvents | IN_ONLYDIR);
    return m_folderWatch >= 0;
}

void FileWatch::readEvents()
{
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const Concerns about = concerns(*event);
            m_fileChanged = m_fileChanged || about == Concerns::File;
            m_copyChanged = m_copyChanged || about == Concerns::Copy;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if ((m_fileChanged || m_copyChanged) && !m_settle.isActive())
        m_settle.start();
}

/// In the link's folder only the link itself counts (the settings and the
/// backup are written there too); in the file's own folder the file, and
/// the names the copy test accepts, as conflict copies appear there under
/// names of their own. A synced folder may hold thousands of other files
/// that change all the time: they cost no look at the notes.
FileWatch::Concerns FileWatch::concerns(const inotify_event &event) const
{
    if (event.wd == m_fileWatch || event.len == 0)
        return Concerns::File;
    const QString name = QFile::decodeName(event.name);
    if (event.wd == m_linkFolderWatch && m_linkFolderWatch != m_folderWatch)
        return name == QFileInfo(m_path).fileName() ? Concerns::File : Concerns::Nothing;
    const QString fileName = QFileInfo(m_target).fileName();
    if (name == fileName)
        return Concerns::File;
    if (!m_isCopy)
        return Concerns::File;
    return m_isCopy(name, fileName) ? Concerns::Copy : Concerns::Nothing;
}

void FileWatch::settled()
{
    // A file renamed into place is a new file: watch it.
    arm();
    const bool file = std::exchange(m_fileChanged, false);
    const bool copy = std::exchange(m_copyChanged, false);
    if (file)
        emit changed();
    if (copy)
        emit copiesChanged();
}
