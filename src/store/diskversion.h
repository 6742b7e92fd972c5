#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// What the data file held when this program last read or wrote it, so that
/// no write goes over another program's version unnoticed (a sync client, an
/// editor, a `mv` of a new file into place). Content counts, not dates: a
/// file touched or rewritten with the same bytes is still ours.
class DiskVersion {
public:
    /// Takes the file at path as it is now as this program's version (none
    /// when there is no regular file; an unknown one when it cannot be read).
    void record(const QString &path);

    /// Takes bytes, just read from the file, as this program's version.
    void recordBytes(const QByteArray &bytes);

    /// True when the file at path holds something else than recorded:
    /// another program wrote, replaced or created it. A file that is gone (or
    /// is no regular file) counts as unchanged: writing it loses nothing of
    /// anyone's.
    bool changedOutside(const QString &path) const;

    /// What was recorded, as one line of text: "none" (no file), "unknown"
    /// (unreadable), or the size and content hash. Equal fingerprints mean
    /// equal files.
    QByteArray fingerprint() const;
    /// The fingerprint the file at path has now.
    static QByteArray fingerprintOf(const QString &path);

private:
    bool m_known = false; ///< record() read the file (or found none)
    std::optional<QByteArray> m_hash; ///< none: there was no file
    qint64 m_size = 0;
};
