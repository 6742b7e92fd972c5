#include "shell/programlocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

ProgramLocation ProgramLocationOfExecutable()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    ProgramLocation location;
    location.name = program.completeBaseName();
    location.helpDirectory = program.absolutePath();
    location.directory = program.absolutePath();
    if (::access(QFile::encodeName(location.directory).constData(), W_OK) != 0) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/scriblet");
        QDir().mkpath(data);
        location.directory = data;
    }
    return location;
}
