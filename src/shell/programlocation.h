#pragma once

#include "store/notesfolders.h"

#include <QString>

/// Where the program keeps its files: data, backup and settings in
/// directory, the help file in helpDirectory, all named name + extension.
/// readOnlyNotesDirectory: the program's own folder when it cannot be
/// written but holds notes, which are then taken over into directory.
/// folders: where the notes are kept away from directory (the text as typed,
/// earlier versions, notices); this user's unless a test gives its own.
struct ProgramLocation {
    QString directory;
    QString helpDirectory;
    QString name;
    QString readOnlyNotesDirectory;
    NotesFolders folders = NotesFolders::ofUser();
    /// The program's own folder cannot be written: directory is the user's
    /// data folder.
    bool programDirectoryReadOnly = false;
};

/// The running program's files: named after the executable and kept beside
/// it, or in the user's data directory ($XDG_DATA_HOME/scriblet) when the
/// program's own directory cannot be written (a system-wide install). The
/// help file is always read from beside the program.
ProgramLocation programLocationOfExecutable();
