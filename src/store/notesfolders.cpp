#include "store/notesfolders.h"

#include <QDir>
#include <QFile>

namespace {

/// An XDG base folder: the variable when it holds an absolute path, else
/// fallback under the home folder.
QString baseFolder(const char *variable, const char *fallback)
{
    const QString value = QFile::decodeName(qgetenv(variable));
    if (value.startsWith(QLatin1Char('/')))
        return value;
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
}

} // namespace

NotesFolders NotesFolders::ofUser()
{
    return NotesFolders{
        baseFolder("XDG_STATE_HOME", ".local/state") + QStringLiteral("/scriblet"),
        baseFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/scriblet"),
    };
}

QString NotesFolders::recoveryPath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".recovery");
}

QString NotesFolders::noticesPath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".notices");
}

QString NotesFolders::ownWritePath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".written");
}

QString NotesFolders::lockPath(const QString &key) const
{
    return state + QLatin1Char('/') + key + QStringLiteral(".lock");
}

QString NotesFolders::versionsFolder(const QString &key) const
{
    return data + QStringLiteral("/versions/") + key;
}
