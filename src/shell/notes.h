#pragma once

#include "files/filewatch.h"
#include "files/workthread.h"
#include "files/writerthread.h"
#include "store/copymerge.h"
#include "store/notesfile.h"
#include "store/notesfolders.h"
#include "store/recoverywriter.h"
#include "store/typingschedule.h"

#include <QHash>
#include <QString>
#include <QTimer>

#include <atomic>

class ChangeWatcher;
class Messages;
class Clock;
class CommonDialogs;
class MessageBoxes;
class TextView;
class TextViews;

/// The notes as the user meets them: the start's load and its notices, the
/// saves (Save, the exit's, the unattended one), the changes of another
/// computer or program merged in, and the backup; the text as it is typed
/// kept in the recovery file and offered back at the next start; the earlier
/// versions kept of what a save, Clear or Quick Exit replaces. It owns the
/// notes file, and through it the notes' state (NotesState: what the window
/// grew from, changed or not), which moves only by its named steps; the
/// window only routes its commands and events here.
/// notes_load.cpp holds what a start does, notes_follow.cpp how the window
/// follows the versions other programs and computers save, notes_copies.cpp
/// how the conflict copies a sync engine leaves are merged, notes_earlier.cpp
/// the Earlier Texts dialog.
class Notes {
public:
    Notes(MessageBoxes &boxes, CommonDialogs &dialogs, const Clock &clock, const Messages &messages,
        TextViews &views, ChangeWatcher &changes);
    /// What was typed is on disk before the part goes.
    ~Notes();
    Notes(const Notes &) = delete;
    Notes &operator=(const Notes &) = delete;

    /// The data file <name>.dat and its backup in directory; what is kept
    /// of them elsewhere goes to folders.
    void setLocation(const QString &directory, const QString &name, const NotesFolders &folders);
    const NotesFile &file() const { return m_file; }
    NotesFile &file() { return m_file; }

    /// The start's load into the active view. False when the data file is
    /// too long: the program must end.
    bool load();
    /// Shows what the last run kept elsewhere than in the data file.
    void showKeptTextNotices();
    /// Offers back the text a run that ended without saving left in the
    /// recovery file, when it differs from the data file's.
    void offerRecovered();

    /// The text of view index changed (an edit, or the program's own fill).
    void onTextChange(const TextView &view);
    /// Puts the text typed so far on its way to disk now, when an edit waits
    /// (before anything that can hold up the window).
    void keepTypedNow();
    /// The recovery file's writer: its latest text can be written whole from
    /// any thread (a signal's last save when the window's thread is stuck).
    RecoveryWriter &recovery() { return m_recovery; }
    /// The thread that writes the backup and the settings.
    WriterThread &writes() { return m_writes; }

    /// Clear removed text: it is kept as an earlier version.
    void keepCleared(const QString &removed);
    /// Quick Exit: the text typed since the last save is kept as an earlier
    /// version.
    void keepUnsaved();

    /// File, Earlier Texts: the earlier versions, newest first; the one the
    /// user restores becomes the window's text as one edit Undo takes back,
    /// marked changed, the text it replaces kept as an earlier version.
    void showEarlierTexts();

    /// File Save: a failure says why and leaves the text marked changed.
    void save();
    /// The exit's write where somebody can answer; false when the window
    /// must stay open.
    bool saveAnswered();
    /// The exit's write where nobody can answer: what cannot or must not go
    /// to the data file goes beside it or to the user's data folder, and the
    /// next start says where.
    void saveUnattended();
    /// Autosave: writes the backup file while the text is changed; silent.
    void writeBackup();

    /// Follows the data file from now on as other computers (through a sync
    /// engine) and other programs change it, and looks at it right away.
    void followOutside();
    /// Looks at the data file: a version from elsewhere is shown or merged
    /// into the window.
    void lookOutside();
    /// Looks at the conflict copies beside the data file, on the work
    /// thread; their lines are merged into the file when the look is done.
    void lookAtCopies();
    /// The thread the looks at the copies and the base's writes run on.
    WorkThread &work() { return m_work; }

private:
    /// Writes the data file and marks the text saved; throws PlatformError.
    /// Another computer's or program's version written since goes into the
    /// text first, merged like any other change.
    void write(KeptBecause why);
    /// The write itself; throws PlatformError. Whether the version it
    /// replaced was kept.
    Attempt writeNow(KeptBecause why);
    QString text() const;
    /// A change seen while busy is looked at once the event loop is back.
    void lookIfWaiting();
    /// The result of a look at the copies, back on the window's thread.
    void takeCopies(const CopyMerge::Result &result);
    /// What a look at the copies needs, taken on the window's thread.
    CopyMerge::Input copyInput() const;
    /// Writes the copies' merge over the version found; false when it
    /// cannot be written now.
    bool writeCopiesMerged(const QString &merged, const NotesFile::OnDisk &found);
    /// The window takes the version found: in place when it was unchanged,
    /// merged with its own changes otherwise.
    void takeIntoWindow(const NotesFile::OnDisk &found);
    /// The window grew from a version found on disk now: it is kept as the
    /// base, its encoding measures the lines.
    void tookVersion();
    /// A merge the window showed: how many places hold both texts, and the
    /// window's text before and after it.
    struct Merged {
        int bothKept = 0;
        QString before, after;
    };
    /// Before a save over another version: that version's changes go into
    /// the window's text, merged.
    std::optional<Merged> takeOtherChanges();
    /// The merge of theirs into the window's text (NotesFile::mergeFound),
    /// shown with the undo history ended there.
    Merged showMerged(const QString &theirs);
    /// Shows text in place of the window's, as a reload does: undo starts
    /// over from it, so that it never quietly takes back another
    /// computer's change.
    void showTakenIn(const QString &text);
    /// Tells once, when a merge kept both texts somewhere (or evenIfClean),
    /// what changed (what), how many places and which lines.
    void tellBothKept(const Merged &merged, const QString &what, bool evenIfClean = false) const;
    static const QString OtherChangedSamePlaces;
    /// The base is kept in the state folder (on the work thread).
    void keepBase();
    void announce(const QString &message) const;
    /// Hands the window's text to the recovery writer.
    void takeTyped();
    /// The text in the window is safe elsewhere: no recovery file is needed.
    void textSafe();
    /// The recovery file a run that ended without saving left: in the state
    /// folder, or in the usual one an earlier run used.
    std::optional<RecoveryFile::Content> takeRecovered();
    /// Yes to the recovered text: shown, marked changed, the changes of a
    /// data file changed since merged into it.
    void restore(const RecoveryFile::Content &found);
    /// The active view shows the welcome text: no notes, or none readable.
    void showWelcome();
    /// The data file is this program's own write over the size limit: it is
    /// kept as an earlier version and opens, and the user is told so.
    void openOverTheLimit();
    /// The list's entry for an earlier version: when, why, its first line
    /// and size.
    QString earlierTextEntry(const Version &version) const;
    /// Restore in Earlier Texts.
    void restoreEarlier(const Version &version);

    MessageBoxes &m_boxes;
    CommonDialogs &m_dialogs;
    const Clock &m_clock;
    const Messages &m_messages;
    TextViews &m_views;
    ChangeWatcher &m_changes;
    NotesFile m_file;
    RecoveryWriter m_recovery;
    WriterThread m_writes;
    TypingSchedule m_typing;
    FileWatch m_watch;
    /// Looking at the data file: a change seen meanwhile waits until that is
    /// over.
    bool m_busy = false;
    bool m_lookWaits = false;
    /// The copies as the last look saw them; a look runs, another waits.
    QHash<QString, CopyMerge::Seen> m_copiesSeen;
    bool m_copiesLooking = false, m_copiesWait = false;
    /// How long a copy of another computer's save waits before this one
    /// merges it.
    int m_othersWaitMs = 0;
    /// Looks again when a copy has stayed the same long enough to go.
    QTimer m_copiesAgain;
    /// The bases handed to the work thread, and the last one it wrote.
    int m_baseKept = 0;
    std::atomic<int> m_baseWritten = 0;
    /// A change is being handled: a message it brings up (the 32K warning)
    /// is part of typing and waits for typing's own schedule.
    bool m_inTextChange = false;
    /// Reads copies and runs their merges; last, so that it ends first.
    WorkThread m_work;
};
