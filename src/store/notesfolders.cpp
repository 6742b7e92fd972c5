#include "store/notesfolders.h"

#include "platform/userfolders.h"

NotesFolders NotesFolders::ofUser()
{
    return NotesFolders{UserFolders::state(), UserFolders::data()};
}

QString NotesFolders::recoveryPath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".recovery");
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
