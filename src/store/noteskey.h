#pragma once

#include <QByteArray>
#include <QString>

/// The one name that stands for a set of notes wherever something of them
/// is kept away from the data file: the text as typed, the earlier versions,
/// the notices for the next start and the single-copy claim. It is the data
/// file's path, links followed, as a file name: the leading "/" dropped, each
/// "/" written "-", and "-", "\" and every byte that is not part of valid
/// UTF-8 (or is a control character) written "\xNN", so that two paths never
/// share a key. A key longer than a file name may be keeps its start and ends
/// in a hash of the whole path.
namespace NotesKey {

/// The key of the notes in dataFilePath (a "/proc/self/fd/N/..." path names
/// the folder that descriptor holds).
QString of(const QString &dataFilePath);

/// The key of a path given as the bytes the system holds; no link is
/// followed.
QString ofPathBytes(const QByteArray &path);

} // namespace NotesKey
