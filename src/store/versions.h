#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// What kept an earlier version, recorded in its name when it is kept.
enum class KeptBecause {
    Earlier, ///< kept before causes were recorded
    Save,
    Exit,
    Clear,
    QuickExit,
    Outside, ///< another computer or program
    UnsavedTyping, ///< the text typed before an end without saving
    Restore,
};

/// One earlier version as its name tells it.
struct Version {
    QString name;
    /// The order the program kept them in: 0 for those kept before the
    /// sequence was recorded, which are older than every other.
    qint64 sequence = 0;
    QDateTime kept; ///< when it was kept
    KeptBecause why = KeptBecause::Earlier;
    qint64 size = 0; ///< its bytes
};

/// The earlier versions of the notes, each in its own bytes, in a folder of
/// the user's (NotesFolders::versionsFolder). A name tells all the bounds
/// need: "000042-20261224T201305Z-save-1234.dat" is the 42nd kept, at that
/// time in UTC, by a save, of 1234 bytes; so the folder is only listed, and
/// a clock set back or a change of summer time never reorders them. Names of
/// the older form, "20261224-211305-001.dat" (local time), are older than all
/// of those. Bounded: the newest KeepNewest, beyond them one a day for
/// KeepDays days, and never more than MaxTotalBytes in all; the newest (the
/// one just kept) is always kept, older ones go first.
class Versions {
public:
    static constexpr int KeepNewest = 50;
    static constexpr int KeepDays = 90;
    static constexpr qint64 MaxTotalBytes = qint64(4) << 20;

    void setFolder(const QString &folder)
    {
        m_folder = folder;
        m_knownStamp.clear();
    }
    const QString &folder() const { return m_folder; }

    /// Keeps bytes as a new version taken at when for the reason why, unless
    /// the newest kept one holds the same bytes, then removes what the bounds
    /// no longer keep. The new file's path, or "" when nothing new was
    /// needed; throws PlatformError.
    QString keep(const QByteArray &bytes, const QDateTime &when, KeptBecause why) const;
    /// Removes what the bounds no longer keep, counting days back from now,
    /// and the side files of writes that were killed.
    void prune(const QDateTime &now) const;
    /// The versions kept, oldest first.
    QList<Version> list() const;
    /// Their file names, oldest first.
    QStringList names() const;
    QString pathOf(const Version &version) const { return m_folder + QLatin1Char('/') + version.name; }
    /// The bytes of a version, none when it is gone or larger than maxBytes.
    std::optional<QByteArray> read(const Version &version, qint64 maxBytes) const;

    /// The word a name records for why ("save"), and back (Earlier for a
    /// word not known).
    static QString wordFor(KeptBecause why);
    static KeptBecause causeOf(const QString &word);

private:
    /// One look at the folder: the versions, oldest first, and the side
    /// files of writes that were killed.
    struct Listing {
        QList<Version> versions;
        QStringList sides;
    };
    /// Lists the folder; the listing is remembered with the folder's stamp.
    Listing scan() const;
    /// The remembered listing while the folder is as this program left it
    /// (its stamp unchanged), else a new one: a save in a folder that also
    /// holds many other files does not read all their names each time.
    Listing current() const;
    /// Removes what the bounds no longer keep; what is left is remembered.
    void pruneFrom(Listing found, const QDateTime &now) const;

    QString m_folder;
    mutable Listing m_known;
    mutable QByteArray m_knownStamp; ///< empty: nothing remembered
};
