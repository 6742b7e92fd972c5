#pragma once

#include <QString>
#include <QStringList>

/// The copies a sync engine leaves beside a file when two computers changed
/// it at once: Syncthing's "<name>.sync-conflict-<date>-<time>-<device>.<ext>",
/// Nextcloud's "<name> (conflicted copy [<user> ]<date> <time>).<ext>" (and
/// the older "<name>_conflict-<date>-<time>.<ext>"), and Dropbox's
/// "<name> (<computer>'s conflicted copy <date>[ (<n>)]).<ext>".
namespace ConflictCopy {

/// True when fileName (no folder) names a conflict copy of the file named
/// original (no folder) that one of those engines made.
bool isCopyOf(const QString &fileName, const QString &original);

/// The conflict copies of the file path finally names (links followed),
/// beside that file, oldest name first; links and folders are no copies.
QStringList beside(const QString &path);

} // namespace ConflictCopy
