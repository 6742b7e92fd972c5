#include "platform/userfolders.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace UserFolders {
namespace {

/// The variable's value when it is a full path; the XDG rules ignore any other.
QString fullPathIn(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && value[0] == '/' ? QFile::decodeName(value) : QString();
}

} // namespace

QString home()
{
    const QString fromEnvironment = fullPathIn("HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const passwd *user = ::getpwuid(::geteuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? QFile::decodeName(user->pw_dir) : QString();
}

QString data()
{
    QString base = fullPathIn("XDG_DATA_HOME");
    if (base.isEmpty())
        base = home() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/scriblet"));
}

} // namespace UserFolders
