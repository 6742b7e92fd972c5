#include "files/noteskey.h"

#include "files/linkrule.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Room below the 255 bytes of a file name for what the key is combined with
// (".recovery", ".lock", a side file's ".tmp").
constexpr qsizetype MaxKeyBytes = 200;
constexpr qsizetype HashChars = 16;

/// The path with links followed: the data file's own link when there is
/// one, else its folder's; as given when neither resolves.
QByteArray resolved(const QByteArray &path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.constData(), buffer))
        return QByteArray(buffer);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return path;
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    if (!::realpath(folder.constData(), buffer))
        return path;
    const QByteArray base(buffer);
    return (base.endsWith('/') ? base : base + '/') + path.mid(slash + 1);
}

void appendByte(QString &key, unsigned char byte)
{
    key += QStringLiteral("\\x%1").arg(uint(byte), 2, 16, QLatin1Char('0'));
}

/// The length of the valid UTF-8 sequence at bytes[i], 0 when none starts there.
qsizetype utf8Length(const QByteArray &bytes, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const qsizetype length = lead < 0x80 ? 1
        : (lead >> 5) == 6               ? 2
        : (lead >> 4) == 14              ? 3
        : (lead >> 3) == 30              ? 4
                                         : 0;
    if (length == 0 || i + length > bytes.size())
        return 0;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes.mid(i, length));
    return decoder.hasError() || decoded.contains(QChar::ReplacementCharacter) ? 0 : length;
}

QString escaped(const QByteArray &path)
{
    QString key;
    qsizetype i = path.startsWith('/') ? 1 : 0;
    while (i < path.size()) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte == '/') {
            key += QLatin1Char('-');
            ++i;
        } else if (byte == '-' || byte == '\\' || byte < 0x20 || byte == 0x7F
            || (byte == '.' && key.isEmpty())) {
            appendByte(key, byte);
            ++i;
        } else if (const qsizetype length = utf8Length(path, i); length > 0) {
            key += QString::fromUtf8(path.mid(i, length));
            i += length;
        } else {
            appendByte(key, byte);
            ++i;
        }
    }
    return key;
}

/// A key too long for a file name: its start, cut between characters, and
/// a hash of the whole.
QString shortened(const QString &key)
{
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(HashChars));
    QString start = key;
    while (start.toUtf8().size() > MaxKeyBytes - HashChars - 1)
        start.chop(start.back().isLowSurrogate() ? 2 : 1);
    return start + QLatin1Char('~') + hash;
}

/// The meeting name: the identity of the data file's folder and its name in
/// it, hashed.
QString meetingNameOf(const QString &dataFilePath)
{
    // Links are followed as a write follows them: the notes are the file a
    // save writes.
    const QString file = LinkRule::followForWrite(dataFilePath).value_or(dataFilePath);
    const QFileInfo info(file);
    QByteArray identity = QFile::encodeName(info.fileName());
    struct stat st;
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &st) == 0)
        identity += '\0' + QByteArray::number(quint64(st.st_dev), 16) + ':'
            + QByteArray::number(quint64(st.st_ino), 16);
    else
        identity += '\0' + QFile::encodeName(info.absoluteFilePath());
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace

QString NotesKey::fileNameOfPathBytes(const QByteArray &path)
{
    const QString key = escaped(path);
    return key.toUtf8().size() > MaxKeyBytes ? shortened(key) : key;
}

NotesKey NotesKey::of(const QString &dataFilePath)
{
    NotesKey key;
    key.m_fileName = fileNameOfPathBytes(resolved(QFile::encodeName(dataFilePath)));
    key.m_meetingName = meetingNameOf(dataFilePath);
    return key;
}
