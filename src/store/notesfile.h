#pragma once

#include "files/filewritelock.h"
#include "files/noteskey.h"
#include "store/datafile.h"
#include "store/linemerge.h"
#include "store/notesfolders.h"
#include "store/notesstate.h"
#include "store/versions.h"
#include "values/platformerror.h"
#include "widgets/linesize.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Clock;

/// The notes: the data file and its backup in the program's folder, how the
/// data file was read (and is written back), whether it could not be read at
/// start (then it is never written over), where the window's text stands
/// against it (state()), the earlier versions and where the text goes when
/// nobody can answer. It returns results or throws PlatformError; asking and
/// telling the user is the caller's.
class NotesFile {
public:
    /// What load() found in the data file's place.
    enum class Load {
        None, ///< no data file: the welcome text stays
        Loaded, ///< text() holds the notes
        TooLong, ///< longer than DataFile::MaxBytes: the program must not start
        /// longer, but exactly this program's own last write: text() holds it,
        /// and it opens once the user was told
        TooLongOwn,
    };

    /// The data file as read just now: its bytes and their text.
    struct OnDisk {
        QByteArray bytes;
        TextEncoding::Content content;
    };

    explicit NotesFile(const Clock &clock);

    /// The files are <name>.dat and <name>.bak in directory; what is kept of
    /// them elsewhere goes to folders, under the notes' key.
    void setLocation(const QString &directory, const QString &name, const NotesFolders &folders);
    const QString &dataPath() const { return m_dataPath; }
    /// The name of these notes in the user's folders (NotesKey).
    const NotesKey &key() const { return m_key; }
    const NotesFolders &folders() const { return m_folders; }
    /// Where the text as typed is kept.
    QString recoveryPath() const { return m_folders.recoveryPath(m_key); }
    /// Where an earlier run may have left the recovery file (NotesFolders).
    QString earlierRecoveryPath() const { return m_folders.earlierRecoveryPath(m_key); }
    const Versions &versions() const { return m_versions; }
    /// An earlier version's text; none when it is gone or too long to load.
    std::optional<QString> versionText(const Version &version) const;
    /// The lines of an earlier version marked against text
    /// (LineMerge::compare); none when the version is gone or too long.
    std::optional<ComparedLines> compareWithVersion(const QString &text, const Version &version) const;
    /// The start of an earlier version's text, enough for its first lines;
    /// the rest of the file is not read.
    QString versionStart(const Version &version) const;
    const QString &backupPath() const { return m_backupPath; }

    /// Reads the data file. Throws PlatformError when something is in its
    /// place but cannot be read (a folder, device or FIFO included): it is
    /// then marked unreadable.
    Load load();
    /// The text load() read.
    const QString &text() const { return m_content.text; }
    /// Measures a line as the data file stores it, in its own encoding.
    LineSizer lineSizer() const;

    /// Where the window's text stands against the data file; the steps that
    /// involve the file itself are this class's own.
    const NotesState &state() const { return m_state; }
    NotesState &state() { return m_state; }

    /// The data file exists but could not be read at start: it is never
    /// written over.
    bool unreadable() const { return m_unreadable; }
    void markUnreadable();
    /// Another program wrote, replaced or created the data file since this
    /// program last read or wrote it.
    bool changedOutside() const;

    /// The data file as it is now, when it is a regular file that loads;
    /// none while it is missing (a sync engine between its two renames),
    /// too long or unreadable.
    std::optional<OnDisk> readNow() const { return readAt(m_dataPath); }
    /// The same for a data file at path, from any thread.
    static std::optional<OnDisk> readAt(const QString &path);
    /// The window now holds the version found on disk in place of its own,
    /// unchanged, text: it is the one last read, in its own encoding.
    void takeIn(const OnDisk &found);
    /// The window merged the version found on disk into its own changes: it
    /// is the one last read, in its own encoding, and the merge waits to be
    /// written.
    void mergeIn(const OnDisk &found);
    /// Writes text over the version found on disk, in that version's
    /// encoding, keeping the replaced one as an earlier version; the version
    /// last read stays as it was. What the file now holds; throws
    /// PlatformError.
    OnDisk writeOver(const QString &text, const OnDisk &found);
    /// Removes the earlier versions the bounds no longer keep. One that
    /// cannot go stays until the next prune: nothing is lost.
    Attempt pruneVersions() const;

    /// The changes of a version found on disk (theirs) merged into ours,
    /// against the base (two-way when none is known).
    LineMerge::Result mergeFound(const QString &theirs, const QString &ours) const;
    /// The changes the data file brought since the version ours grew from
    /// (typedOver; none when not known) merged into ours: none when the base
    /// is that version, or there is no base.
    std::optional<LineMerge::Result> mergeSince(
        const std::optional<QString> &typedOver, const QString &ours) const;

    /// Throws PlatformError when the data file could not be read at start.
    void checkWritable() const;
    /// Holds off the writes of other copies that reach the data file through
    /// another name while it lives: the check for another program's change
    /// and the write after it are then one step.
    FileWriteLock lockForWrite() const { return FileWriteLock(m_dataPath); }
    /// Writes text to the data file; throws PlatformError, leaving the file
    /// whole, when it cannot be written or could not be read at start. The
    /// version it replaces is kept first, for the reason why, when the bytes
    /// change; a version that cannot be kept does not stop the write, and
    /// the result says whether it was.
    Attempt write(const QString &text, KeptBecause why);
    /// Keeps text as an earlier version, encoded as the data file would
    /// hold it.
    [[nodiscard]] Attempt keepVersion(const QString &text, KeptBecause why) const;
    /// Keeps the data file as it is now as an earlier version, in its own
    /// bytes.
    [[nodiscard]] Attempt keepDataFileVersion(KeptBecause why) const;
    /// The exit's write where nobody can answer: what cannot or must not go to
    /// the data file goes beside it or to the user's data folder, and a notice
    /// for the next start says where. True when text was kept somewhere (it
    /// then counts as unchanged).
    bool saveUnattended(const QString &text);
    /// The write of text to the backup file, to be run on any thread: it
    /// holds copies of all it needs. It throws PlatformError.
    std::function<void()> backupWrite(const QString &text) const;

    /// What the last run kept elsewhere than in the data file; each notice
    /// is removed as it is taken.
    QStringList takeNotices() const;

    /// Finishes the writes of the data file and the backup that a killed
    /// copy left unfinished. A rewrite that another program's later change
    /// has overtaken is kept as a copy instead; a message for each such copy
    /// is returned.
    QStringList recoverInterruptedWrites() const;

private:
    /// Where the unattended exit tries first to keep a text.
    enum class KeepFirst { Beside, InBackup };
    QString keepFirst(const QByteArray &bytes, KeepFirst first) const;
    bool keepElsewhere(const QString &text, KeepFirst first, const QString &why);
    void recordMode();
    /// The data file holds exactly bytes.
    bool holds(const QByteArray &bytes) const;
    /// Records the data file just written when it is over the size limit, so
    /// that the next start knows it for this program's own.
    void recordOwnWrite(qint64 size) const;
    bool isOwnWrite() const;
    /// Keeps the data file's bytes as an earlier version unless they are
    /// replacement already (or there is no data file).
    Attempt keepReplacedVersion(const QByteArray &replacement, KeptBecause why) const;

    const Clock &m_clock;
    QString m_dataPath, m_backupPath;
    NotesKey m_key;
    NotesFolders m_folders;
    Versions m_versions;
    TextEncoding::Content m_content; ///< how the data file was read
    bool m_unreadable = false;
    unsigned m_notesMode = 0600; ///< the permissions of a copy of the notes
    NotesState m_state;
};
