/*
 * Builds a path by plain concatenation, adding a slash only where directory lacks one.
 */
#include "store/programfile.h"

QString programFilePath(const QString &directory, const QString &name, const char *extension)
{
    const QString separator = directory.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return directory + separator + name + QLatin1String(extension);
}
