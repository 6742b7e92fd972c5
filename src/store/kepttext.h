#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

/// Where the text goes when nobody can answer and the data file must not or
/// cannot be written, and the notices that tell the next start about it.
namespace KeptText {

/// A new name beside dataFilePath for a second version of the notes:
/// "<base>.<what>-<yyyyMMdd-hhmmss>.dat" in the data file's folder.
QString besidePath(const QString &dataFilePath, const QString &what, const QDateTime &when);

/// The same name in the user's own data folder (~/.local/share/scriblet,
/// after XDG_DATA_HOME); created on demand.
QString inUserFolder(const QString &dataFilePath, const QString &what, const QDateTime &when);

/// What names the program folder's notices: the folder's identity on disk,
/// so that they reach the next start even after the folder was renamed.
/// Empty when the folder cannot be examined.
QString noticeKey(const QString &programDirectory);

/// Adds a message for the next start of the program in that folder.
void addNotice(const QString &key, const QString &message);

/// The messages left for this start; they are removed as they are taken.
QStringList takeNotices(const QString &key);

} // namespace KeptText
