#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/// Files that hold the user's notes away from the program's folder: readable
/// by the user only (files 0600, folders 0700), never written through a link
/// (a link in a file's place is replaced, a link in a folder's place refused),
/// each written whole (a side file, flushed to disk, then renamed into place).
/// Safe to call from any thread; failures throw PlatformError.
namespace PrivateFile {

/// Creates folder (and its missing parents) for the user alone. The last
/// ownLevels folders of the path are the program's own: an existing one that
/// others may read is closed to them, and a link or anything but a folder of
/// the user's in their place is refused. The folders above are only created
/// (a home whose .local is a link stays as it is).
void makeFolder(const QString &folder, int ownLevels = 1);

/// Makes folder as makeFolder() does and checks that a file of a few
/// kilobytes can be written in it (a full file system cannot take one);
/// throws PlatformError when it cannot.
void checkWritable(const QString &folder);

/// folder is a folder (no link) of the user's own, closed to others.
bool isOwnFolder(const QString &folder);

/// Replaces the file at path with content (creating it).
void write(const QString &path, const QByteArray &content);

/// Creates the file at path with content; false, leaving everything as it
/// was, when something of that name exists.
bool create(const QString &path, const QByteArray &content);

/// The bytes of the regular file at path (no link followed), when it holds
/// at most maxBytes; nullopt when there is none.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes);
/// The first maxBytes bytes of that file, or all when it is shorter.
std::optional<QByteArray> readStart(const QString &path, qint64 maxBytes);

/// The regular files in folder whose names end in suffix, sorted by name.
QStringList list(const QString &folder, const QString &suffix);
/// The same for names ending in any of suffixes. Only the names are read,
/// and the type of those that match.
QStringList list(const QString &folder, const QStringList &suffixes);

/// What changes whenever a file in folder is added, removed or renamed (the
/// folder's identity and change times); empty when there is no folder.
QByteArray folderStamp(const QString &folder);

/// The file's size in bytes, -1 when it is not a regular file.
qint64 size(const QString &path);

/// Removes the file; true when it is gone.
bool remove(const QString &path);

} // namespace PrivateFile
