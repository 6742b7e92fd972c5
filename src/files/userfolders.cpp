#include "files/userfolders.h"

#include "files/privatefile.h"
#include "values/platformerror.h"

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

/// $variable, or the default under the home, followed by what.
QString underBase(const char *variable, const char *defaultBase, const char *what)
{
    QString base = fullPathIn(variable);
    if (base.isEmpty())
        base = home() + QLatin1String(defaultBase);
    return QDir::cleanPath(base + QLatin1String(what));
}

/// Why no private file can be written in folder; empty when one can.
QString problemWith(const QString &folder)
{
    try {
        PrivateFile::checkWritable(folder);
        return QString();
    } catch (const PlatformError &e) {
        return e.description();
    }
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
    return underBase("XDG_DATA_HOME", "/.local/share", "/scriblet");
}

QString state()
{
    return underBase("XDG_STATE_HOME", "/.local/state", "/scriblet");
}

QString runtime()
{
    const QString base = fullPathIn("XDG_RUNTIME_DIR");
    return base.isEmpty() ? QString() : QDir::cleanPath(base + QLatin1String("/scriblet"));
}

const StateFolder &workingState()
{
    static const StateFolder chosen = [] {
        StateFolder folder{state(), problemWith(state()), false, {}};
        if (folder.problem.isEmpty())
            return folder;
        if (const QString fallback = runtime(); !fallback.isEmpty() && problemWith(fallback).isEmpty()) {
            folder.path = fallback;
            folder.fallback = true;
            if (PrivateFile::isOwnFolder(state()))
                folder.earlier = state();
        }
        return folder;
    }();
    return chosen;
}

} // namespace UserFolders
