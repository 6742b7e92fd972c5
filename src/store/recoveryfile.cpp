/*
 * Turns a recovery text into one block of bytes and back. The header lines end at the first empty
 * line; after it come the base, if there is one, and the text, with nothing between them. Only the
 * length in the header tells where the base ends, so encode() and decode() must change together.
 */
#include "store/recoveryfile.h"

#include "files/privatefile.h"

#include <QFileInfo>

namespace RecoveryFile {
namespace {

const QByteArray Magic = QByteArrayLiteral("Scriblet recovery 1\n");
const QByteArray TypedField = QByteArrayLiteral("typed ");
const QByteArray DataField = QByteArrayLiteral("data ");
const QByteArray BaseField = QByteArrayLiteral("base ");

} // namespace

QByteArray encode(const Content &content)
{
    const QByteArray base = content.base ? content.base->toUtf8() : QByteArray();
    // The length counts UTF-8 bytes, not characters: a base of "é" gives "base 2". An empty base
    // still writes "base 0", while no base writes no line, so decode() can tell the two apart.
    const QByteArray baseField
        = content.base ? BaseField + QByteArray::number(base.size()) + '\n' : QByteArray();
    return Magic + TypedField + content.typedUntil.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n'
        + DataField + content.dataFile + '\n' + baseField + '\n' + base + content.text.toUtf8();
}

std::optional<Content> decode(const QByteArray &bytes)
{
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    // Empty lines in the base or the text do no harm, since the first one found ends the header.
    const qsizetype end = bytes.indexOf("\n\n", Magic.size());
    if (end < 0)
        return std::nullopt;
    Content content;
    qsizetype baseBytes = -1;
    for (const QByteArray &line : bytes.mid(Magic.size(), end - Magic.size()).split('\n')) {
        if (line.startsWith(TypedField))
            content.typedUntil
                = QDateTime::fromString(QString::fromLatin1(line.mid(TypedField.size())), Qt::ISODateWithMs);
        else if (line.startsWith(DataField))
            content.dataFile = line.mid(DataField.size());
        else if (line.startsWith(BaseField))
            baseBytes = line.mid(BaseField.size()).toLongLong();
    }
    const qsizetype body = end + 2;
    // A base longer than the bytes left means the file was cut short.
    if (!content.typedUntil.isValid() || baseBytes > bytes.size() - body)
        return std::nullopt;
    if (baseBytes >= 0)
        content.base = QString::fromUtf8(bytes.mid(body, baseBytes));
    // With the body at 80 and a base of 5 bytes the text starts at 85; without a base, -1 becomes
    // 0 and it starts at 80.
    content.text = QString::fromUtf8(bytes.mid(body + qMax<qsizetype>(baseBytes, 0)));
    return content;
}

void write(const QString &path, const Content &content)
{
    PrivateFile::makeFolder(QFileInfo(path).absolutePath());
    PrivateFile::write(path, encode(content));
}

std::optional<Content> read(const QString &path)
{
    const std::optional<QByteArray> bytes = PrivateFile::read(path, MaxBytes);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

} // namespace RecoveryFile
