#include "shell/programlocation.h"

#include "files/userfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

/// The running program's path as the bytes the system holds.
QByteArray executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && size_t(n) < sizeof buffer)
        return QByteArray(buffer, n);
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

/// A name for the folder at bytes that opens the same folder. A name that
/// is not valid UTF-8 would not survive the round trip through QString: the
/// folder is then reached through a descriptor held open for the whole run.
QString folderName(const QByteArray &bytes)
{
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) == bytes)
        return name;
    const int fd = ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? name : QStringLiteral("/proc/self/fd/%1").arg(fd);
}

} // namespace

ProgramLocation programLocationOfExecutable()
{
    const QByteArray program = executablePath();
    const qsizetype slash = program.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? program.left(slash) : QByteArray("/");
    QByteArray base = program.mid(slash + 1);
    if (const qsizetype dot = base.lastIndexOf('.'); dot > 0)
        base.truncate(dot);

    ProgramLocation location;
    location.folders = NotesFolders::inUse();
    location.name = QFile::decodeName(base);
    location.helpDirectory = folderName(folder);
    location.directory = location.helpDirectory;
    if (::access(folder.constData(), W_OK) != 0) {
        // A system-wide install: this user's files live in the data folder,
        // and notes already beside the program are taken over from there.
        if (QFileInfo(location.directory + u'/' + location.name + QStringLiteral(".dat")).exists())
            location.readOnlyNotesDirectory = location.directory;
        const QString data = UserFolders::data();
        QDir().mkpath(data);
        location.directory = data;
        location.programDirectoryReadOnly = true;
    }
    return location;
}
