#include "store/kepttext.h"

#include "platform/atomicfile.h"
#include "platform/pathtext.h"
#include "platform/platformerror.h"
#include "platform/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace KeptText {
namespace {

// Far more names than copies kept in one second.
constexpr int MaxSequence = 1000;

QString userFolder(bool create = true)
{
    const QString folder = UserFolders::data();
    if (create)
        QDir().mkpath(folder);
    return folder;
}

/// The name with sequence (1: none) in folder.
QString keptPath(const QString &folder, const QString &dataFilePath, const QString &what,
    const QDateTime &when, int sequence)
{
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

QString noticePath(const QString &key, bool create)
{
    return userFolder(create) + QStringLiteral("/notice-") + key + QStringLiteral(".txt");
}

} // namespace

QString freeBesidePath(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    for (int sequence = 1; sequence < MaxSequence; ++sequence) {
        const QString path = keptPath(folderOf(dataFilePath), dataFilePath, what, when, sequence);
        const QFileInfo taken(path);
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

QString keepInUserFolder(const QString &dataFilePath, const QString &what, const QDateTime &when,
    const QByteArray &bytes, unsigned mode)
{
    return keepIn(userFolder(), dataFilePath, what, when, bytes, mode, QString());
}

QString noticeKey(const QString &programDirectory)
{
    struct stat st;
    if (::stat(QFile::encodeName(programDirectory).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1-%2").arg(quint64(st.st_dev), 0, 16).arg(quint64(st.st_ino), 0, 16);
}

void addNotice(const QString &key, const QString &message)
{
    if (key.isEmpty())
        return;
    QFile file(noticePath(key, true));
    // The user's own folder: a plain append is safe, and a half-written
    // notice only shortens a message.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(message.toUtf8() + '\0');
}

QStringList takeNotices(const QString &key)
{
    if (key.isEmpty())
        return {};
    QFile file(noticePath(key, false));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(64 * 1024);
    file.remove();
    QStringList messages;
    for (const QByteArray &message : bytes.split('\0'))
        if (!message.isEmpty())
            messages << QString::fromUtf8(message);
    return messages;
}

} // namespace KeptText
