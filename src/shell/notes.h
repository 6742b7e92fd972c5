#pragma once

#include "store/notesfile.h"
#include "store/notesfolders.h"

#include <QString>

class ChangeWatcher;
class Messages;
class Platform;
class TextViews;

/// The notes as the user meets them: the start's load and its notices, the
/// saves (Save, the exit's, the unattended one), the question when another
/// program changed the data file, and the backup. It owns the notes file;
/// the window only routes its commands and events here.
class Notes {
public:
    Notes(Platform &platform, const Messages &messages, TextViews &views, ChangeWatcher &changes);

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

private:
    /// Writes the data file and marks the text saved; throws PlatformError.
    /// When another program changed the file, asks first; false when the
    /// answer was not to write over it.
    bool write();
    /// The write itself, with no question asked; throws PlatformError.
    void writeNow();
    /// Asks whether to write over another program's version, and keeps that
    /// version beside the data file when the answer is yes.
    bool keepOutsideVersion();
    QString text() const;

    Platform &m_platform;
    const Messages &m_messages;
    TextViews &m_views;
    ChangeWatcher &m_changes;
    NotesFile m_file;
};
