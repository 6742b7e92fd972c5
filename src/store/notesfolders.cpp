/*
 * Joins a state or data folder, the key's file name and a suffix into the path of each side file
 * of the notes. The path methods only build strings: they neither create nor check what they name.
 */
#include "store/notesfolders.h"

#include "files/noteskey.h"
#include "files/userfolders.h"

NotesFolders NotesFolders::ofUser()
{
    NotesFolders folders;
    folders.state = UserFolders::state();
    folders.data = UserFolders::data();
    return folders;
}

NotesFolders NotesFolders::inUse()
{
    const UserFolders::StateFolder &state = UserFolders::workingState();
    // The values go in by position, so they must keep the order in which the struct declares its
    // fields.
    return NotesFolders{state.path, UserFolders::data(), state.problem, state.fallback, state.earlier};
}

QString NotesFolders::recoveryPath(const NotesKey &key) const
{
    return state + QLatin1Char('/') + key.fileName() + QStringLiteral(".recovery");
}

QString NotesFolders::earlierRecoveryPath(const NotesKey &key) const
{
    // Joining an empty folder would give "/<key>.recovery", a path in the root folder.
    return earlierState.isEmpty()
        ? QString()
        : earlierState + QLatin1Char('/') + key.fileName() + QStringLiteral(".recovery");
}

QString NotesFolders::basePath(const NotesKey &key) const
{
    return state + QLatin1Char('/') + key.fileName() + QStringLiteral(".base");
}

QString NotesFolders::noticesPath(const NotesKey &key) const
{
    return state + QLatin1Char('/') + key.fileName() + QStringLiteral(".notices");
}

QString NotesFolders::ownWritePath(const NotesKey &key) const
{
    return state + QLatin1Char('/') + key.fileName() + QStringLiteral(".written");
}

QString NotesFolders::versionsFolder(const NotesKey &key) const
{
    return data + QStringLiteral("/versions/") + key.fileName();
}
