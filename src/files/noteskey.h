#pragma once

#include <QByteArray>
#include <QString>

/// The names of one set of notes, taken once from the path of its data file,
/// for everything of those notes that is kept or met away from the data file.
class NotesKey {
public:
    NotesKey() = default;

    /// The key of the notes in dataFilePath (a "/proc/self/fd/N/..." path
    /// names the folder that descriptor holds).
    static NotesKey of(const QString &dataFilePath);

    /// The name of the notes' own files in the user's folders: the text as
    /// typed, the earlier versions, the base of merges and the notices for
    /// the next start. It is the data file's path, links followed, as a file
    /// name: the leading "/" dropped, each "/" written "-", and "-", "\" and
    /// every byte that is not part of valid UTF-8 (or is a control character)
    /// written "\xNN", so that two paths never share it. One longer than a
    /// file name may be keeps its start and ends in a hash of the whole path.
    /// Earlier versions are found by it, so it never changes form.
    const QString &fileName() const { return m_fileName; }

    /// The name where running copies meet (the single-copy claim, and what
    /// a second start asks of the first), the same for every path that
    /// leads to the notes, through a bind mount or another link: the
    /// identity of the folder that finally holds the data file (links
    /// followed as a write follows them) with the file's name in it, as
    /// hexadecimal digits only.
    const QString &meetingName() const { return m_meetingName; }

    /// No notes are named yet.
    bool isEmpty() const { return m_fileName.isEmpty(); }

    /// The file name of a path given as the bytes the system holds; no link
    /// is followed.
    static QString fileNameOfPathBytes(const QByteArray &path);

private:
    QString m_fileName;
    QString m_meetingName;
};
