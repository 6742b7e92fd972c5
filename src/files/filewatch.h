#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QSocketNotifier;
struct inotify_event;

/// Tells when a file may have changed, through the kernel's notifications
/// (inotify): no polling, and no timer runs while nothing changes. A path
/// that is a link is followed: the file it points to is watched, and its
/// folder, because sync engines and editors replace a file by renaming a new
/// one over it; a new file in its place is watched in turn. A link re-pointed
/// or replaced in its own folder is seen too. What changed is left to the
/// caller to find out: it compares contents, never modification times.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject *parent = nullptr);
    ~FileWatch() override;

    /// Starts watching path (a file that need not exist yet, or a link to
    /// one). False when the kernel refused the watch (its limit reached).
    bool watch(const QString &path);
    /// The file path finally names, links followed (path itself when it
    /// cannot be resolved).
    QString target() const { return m_target; }
    /// Names in the file's folder that may be copies of it (a sync engine's
    /// conflict copies): a change to one is told by copiesChanged(). Changes
    /// to other files in the folder are not told at all.
    void setCopyTest(std::function<bool(const QString &name, const QString &fileName)> isCopy)
    {
        m_isCopy = std::move(isCopy);
    }

signals:
    /// The file, its folder or the link changed; sent once for a burst of
    /// changes, shortly after the first.
    void changed();
    /// A file whose name the copy test accepts appeared, changed or went;
    /// sent once for a burst, like changed().
    void copiesChanged();

private:
    void readEvents();
    /// What the event is about: the file, a possible copy, or neither.
    enum class Concerns { Nothing, File, Copy };
    Concerns concerns(const inotify_event &event) const;
    void settled();
    bool arm();
    int addWatch(const QString &path, unsigned mask);

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QString m_path, m_target;
    int m_fileWatch = -1, m_folderWatch = -1, m_linkFolderWatch = -1;
    QTimer m_settle; ///< runs only between a change and its report
    bool m_fileChanged = false, m_copyChanged = false;
    std::function<bool(const QString &, const QString &)> m_isCopy;
};
