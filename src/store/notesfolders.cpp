#include "store/notesfolders.h"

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
    return NotesFolders{state.path, UserFolders::data(), state.problem, state.fallback, state.earlier};
}

QString NotesFolders::recoveryPath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".recovery");
}

QString NotesFolders::earlierRecoveryPath(const QString &key) const
{
    return earlierState.isEmpty() ? QString()
                                  : earlierState + QLatin1Char('/') + key + QStringLiteral(".recovery");
}

QString NotesFolders::basePath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".base");
}

QString NotesFolders::noticesPath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".notices");
}

QString NotesFolders::ownWritePath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".written");
}

QString NotesFolders::versionsFolder(const QString &key) const
{
    return data + QStringLiteral("/versions/") + key;
}
