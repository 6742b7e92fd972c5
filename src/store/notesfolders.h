#pragma once

#include <QString>

/// The user's own folders where the notes are kept away from the program's
/// folder, each file named by the notes' key (NotesKey): the text as it is
/// typed, the notices for the next start and the single-copy claim
/// (platform/instancelock, <key>.lock) in the state folder; the earlier versions, and the text that could not
/// go to the data file, in the data folder.
struct NotesFolders {
    QString state; ///< $XDG_STATE_HOME/scriblet (~/.local/state/scriblet)
    QString data; ///< $XDG_DATA_HOME/scriblet (~/.local/share/scriblet)

    /// This user's folders, after the XDG variables (relative values are
    /// ignored, as the XDG rules say).
    static NotesFolders ofUser();

    /// The text as last typed: <state>/<key>.recovery.
    QString recoveryPath(const QString &key) const;
    /// The text the window last loaded, saved or took in, which later
    /// changes on either side are merged against: <state>/<key>.base.
    QString basePath(const QString &key) const;
    /// The messages for the next start: <state>/<key>.notices.
    QString noticesPath(const QString &key) const;
    /// The fingerprint of the program's own last write of a data file over
    /// the size limit: <state>/<key>.written.
    QString ownWritePath(const QString &key) const;
    /// The earlier versions: <data>/versions/<key>/.
    QString versionsFolder(const QString &key) const;
};
