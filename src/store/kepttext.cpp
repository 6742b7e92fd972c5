/*
 * Stores a second version of the notes under a dated name, beside the data file or in the user's
 * folder, and passes messages on to a later start. Both keeping functions end in keepIn(), which
 * tries one name after another until AtomicFile::createNew() accepts one. Notices are appended to
 * a single file with a NUL after each; takeNotices() splits on that NUL and deletes the file.
 */
#include "store/kepttext.h"

#include "files/atomicfile.h"
#include "files/pathtext.h"
#include "files/privatefile.h"
#include "values/platformerror.h"

#include <QFile>
#include <QFileInfo>

namespace KeptText {
namespace {

// Far more names than copies kept in one second.
constexpr int MaxSequence = 1000;

/// The name with sequence (1: none) in folder.
QString keptPath(const QString &folder, const QString &dataFilePath, const QString &what,
    const QDateTime &when, int sequence)
{
    // completeBaseName() drops just the last suffix, so my.notes.dat kept as "copy" begins with
    // my.notes.copy- and ends in .dat; sequence 2 puts -2 before that suffix.
    const QFileInfo data(dataFilePath);
    const QString number = sequence > 1 ? QStringLiteral("-%1").arg(sequence) : QString();
    return folder + QLatin1Char('/') + data.completeBaseName() + QLatin1Char('.') + what + QLatin1Char('-')
        + when.toString(QStringLiteral("yyyyMMdd-hhmmss")) + number + QLatin1Char('.') + data.suffix();
}

QString keepIn(const QString &folder, const QString &dataFilePath, const QString &what, const QDateTime &when,
    const QByteArray &bytes, unsigned mode, const QString &firstChoice)
{
    if (!firstChoice.isEmpty() && AtomicFile::createNew(firstChoice, bytes, mode))
        return firstChoice;
    // Creating each name outright, rather than looking first, leaves no gap in which another
    // program could take it.
    for (int sequence = 1; sequence <= MaxSequence; ++sequence) {
        const QString path = keptPath(folder, dataFilePath, what, when, sequence);
        if (AtomicFile::createNew(path, bytes, mode))
            return path;
    }
    throw PlatformError(QStringLiteral("Cannot write %1: every name is taken")
                            .arg(PathText::shown(keptPath(folder, dataFilePath, what, when, 1))));
}

QString folderOf(const QString &dataFilePath)
{
    return QFileInfo(dataFilePath).absolutePath();
}

} // namespace

// Nothing reserves the name returned: it was free when looked at, and another program may take it
// before the caller does.
QString freeBesidePath(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    for (int sequence = 1; sequence < MaxSequence; ++sequence) {
        const QString path = keptPath(folderOf(dataFilePath), dataFilePath, what, when, sequence);
        const QFileInfo taken(path);
        // exists() follows links and is false for one whose target is gone, so isSymLink() is
        // needed to count that name as taken.
        if (!taken.exists() && !taken.isSymLink())
            return path;
    }
    return keptPath(folderOf(dataFilePath), dataFilePath, what, when, MaxSequence);
}

QString keepBeside(const QString &dataFilePath, const QString &what, const QDateTime &when,
    const QByteArray &bytes, unsigned mode, const QString &firstChoice)
{
    return keepIn(folderOf(dataFilePath), dataFilePath, what, when, bytes, mode, firstChoice);
}

QString keepInUserFolder(const QString &userFolder, const QString &dataFilePath, const QString &what,
    const QDateTime &when, const QByteArray &bytes, unsigned mode)
{
    ignoreErrors([&] { PrivateFile::makeFolder(userFolder); });
    return keepIn(userFolder, dataFilePath, what, when, bytes, mode, QString());
}

void addNotice(const QString &path, const QString &message)
{
    ignoreErrors([&] { PrivateFile::makeFolder(QFileInfo(path).absolutePath()); });
    QFile file(path);
    // The user's own folder: a plain append is safe, and a half-written
    // notice only shortens a message.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // Set before the message is written, so that its text does not enter the file under wider
        // permissions.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(message.toUtf8() + '\0');
    }
}

QStringList takeNotices(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(64 * 1024);
    file.remove();
    QStringList messages;
    // The NUL after the last message leaves an empty final piece, which is skipped.
    for (const QByteArray &message : bytes.split('\0'))
        if (!message.isEmpty())
            messages << QString::fromUtf8(message);
    return messages;
}

} // namespace KeptText
