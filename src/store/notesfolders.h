#pragma once

#include <QString>

class NotesKey;

/// The user's own folders where the notes are kept away from the program's
/// folder, each file named by the notes' key (NotesKey::fileName): the text
/// as it is typed, the base of merges and the notices for the next start in
/// the state folder; the earlier versions, and the text that could not go to
/// the data file, in the data folder.
struct NotesFolders {
    QString state; ///< $XDG_STATE_HOME/scriblet (~/.local/state/scriblet)
    QString data; ///< $XDG_DATA_HOME/scriblet (~/.local/share/scriblet)
    /// Why the usual state folder cannot be used; empty when it can.
    QString stateProblem;
    /// state is the session's folder ($XDG_RUNTIME_DIR/scriblet) in place of
    /// the usual one, which cannot be used.
    bool stateFallback = false;
    /// The usual state folder while state is the fallback, when it is the
    /// user's own: a recovery file an earlier run left there is offered too.
    QString earlierState;

    /// This user's folders, after the XDG variables (relative values are
    /// ignored, as the XDG rules say).
    static NotesFolders ofUser();
    /// ofUser(), with the state folder the one that works for this run
    /// (UserFolders::workingState(), which makes it): the running program's.
    static NotesFolders inUse();

    /// The text as last typed: <state>/<key>.recovery.
    QString recoveryPath(const NotesKey &key) const;
    /// The one an earlier run left in the usual state folder:
    /// <earlierState>/<key>.recovery; empty without earlierState.
    QString earlierRecoveryPath(const NotesKey &key) const;
    /// The text the window last loaded, saved or took in, which later
    /// changes on either side are merged against: <state>/<key>.base.
    QString basePath(const NotesKey &key) const;
    /// The messages for the next start: <state>/<key>.notices.
    QString noticesPath(const NotesKey &key) const;
    /// The fingerprint of the program's own last write of a data file over
    /// the size limit: <state>/<key>.written.
    QString ownWritePath(const NotesKey &key) const;
    /// The earlier versions: <data>/versions/<key>/.
    QString versionsFolder(const NotesKey &key) const;
};
