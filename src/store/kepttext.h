#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

/// Where the text goes when nobody can answer and the data file must not or
/// cannot be written, and the notices that tell the next start about it.
///
/// A kept copy always gets a new name: "<base>.<what>-<yyyyMMdd-hhmmss>.dat",
/// with "-2", "-3", ... after the time when that name is taken, created
/// whole and never through a link that is in its place.
namespace KeptText {

/// The name beside dataFilePath that keepBeside() would take now.
QString freeBesidePath(const QString &dataFilePath, const QString &what, const QDateTime &when);

/// Keeps bytes under a new name beside dataFilePath, with the permissions
/// mode, trying firstChoice (a name freeBesidePath() gave) first; returns
/// the name taken. Throws PlatformError.
QString keepBeside(const QString &dataFilePath, const QString &what, const QDateTime &when,
    const QByteArray &bytes, unsigned mode, const QString &firstChoice = QString());

/// The same in the user's own data folder (NotesFolders::data), which is
/// created on demand.
QString keepInUserFolder(const QString &userFolder, const QString &dataFilePath, const QString &what,
    const QDateTime &when, const QByteArray &bytes, unsigned mode);

/// Adds a message for the next start to the notices file at path.
void addNotice(const QString &path, const QString &message);

/// The messages left for this start; they are removed as they are taken.
QStringList takeNotices(const QString &path);

} // namespace KeptText
