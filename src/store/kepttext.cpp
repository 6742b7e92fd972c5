#include "store/kepttext.h"

#include "platform/platformerror.h"
#include "platform/privatefile.h"

#include <QFile>
#include <QFileInfo>

namespace KeptText {
namespace {

QString keptName(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    const QFileInfo data(dataFilePath);
    return data.completeBaseName() + QLatin1Char('.') + what + QLatin1Char('-')
        + when.toString(QStringLiteral("yyyyMMdd-hhmmss")) + QLatin1Char('.') + data.suffix();
}

} // namespace

QString besidePath(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    return QFileInfo(dataFilePath).absolutePath() + QLatin1Char('/') + keptName(dataFilePath, what, when);
}

QString inUserFolder(
    const QString &userFolder, const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    ignoreErrors([&] { PrivateFile::makeFolder(userFolder); });
    return userFolder + QLatin1Char('/') + keptName(dataFilePath, what, when);
}

void addNotice(const QString &path, const QString &message)
{
    ignoreErrors([&] { PrivateFile::makeFolder(QFileInfo(path).absolutePath()); });
    QFile file(path);
    // The user's own folder: a plain append is safe, and a half-written
    // notice only shortens a message.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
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
    for (const QByteArray &message : bytes.split('\0'))
        if (!message.isEmpty())
            messages << QString::fromUtf8(message);
    return messages;
}

} // namespace KeptText
