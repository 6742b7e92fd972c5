#include "store/kepttext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace KeptText {
namespace {

QString userFolder(bool create = true)
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/scriblet");
    if (create)
        QDir().mkpath(folder);
    return folder;
}

QString keptName(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    const QFileInfo data(dataFilePath);
    return data.completeBaseName() + QLatin1Char('.') + what + QLatin1Char('-')
        + when.toString(QStringLiteral("yyyyMMdd-hhmmss")) + QLatin1Char('.') + data.suffix();
}

QString noticePath(const QString &key, bool create)
{
    return userFolder(create) + QStringLiteral("/notice-") + key + QStringLiteral(".txt");
}

} // namespace

QString besidePath(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    return QFileInfo(dataFilePath).absolutePath() + QLatin1Char('/') + keptName(dataFilePath, what, when);
}

QString inUserFolder(const QString &dataFilePath, const QString &what, const QDateTime &when)
{
    return userFolder() + QLatin1Char('/') + keptName(dataFilePath, what, when);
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
