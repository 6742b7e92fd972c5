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

/// The same name in the user's own data folder (NotesFolders::data);
/// created on demand.
QString inUserFolder(
    const QString &userFolder, const QString &dataFilePath, const QString &what, const QDateTime &when);

/// Adds a message for the next start to the notices file at path.
void addNotice(const QString &path, const QString &message);

/// The messages left for this start; they are removed as they are taken.
QStringList takeNotices(const QString &path);

} // namespace KeptText
