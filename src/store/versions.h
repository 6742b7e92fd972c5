#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

/// The earlier versions of the notes, each in its own bytes, in a folder of
/// the user's (NotesFolders::versionsFolder): named by date and time with a
/// sequence, "20261224-211305-001.dat", so that names sort by age and two in
/// one second never meet. Bounded: the newest KeepNewest, beyond them one a
/// day for KeepDays days, and never more than MaxTotalBytes in all; the
/// newest is always kept, older ones go first.
class Versions {
public:
    static constexpr int KeepNewest = 50;
    static constexpr int KeepDays = 90;
    static constexpr qint64 MaxTotalBytes = qint64(4) << 20;

    void setFolder(const QString &folder) { m_folder = folder; }
    const QString &folder() const { return m_folder; }

    /// Keeps bytes as a new version taken at when, unless the newest kept
    /// one holds the same bytes. The new file's path, or "" when nothing
    /// new was needed; throws PlatformError.
    QString keep(const QByteArray &bytes, const QDateTime &when) const;
    /// Removes what the bounds no longer keep, counting days back from now,
    /// and the side files of writes that were killed.
    void prune(const QDateTime &now) const;
    /// The versions kept, oldest first (file names).
    QStringList names() const;

private:
    QString m_folder;
};
