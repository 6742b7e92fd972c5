#include "files/privateprofile.h"

#include "files/atomicfile.h"
#include "files/regularfile.h"
#include "values/platformerror.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace PrivateProfile {
namespace {

// A settings file is a few hundred bytes; a larger one is not read at all.
constexpr qint64 MaxFileBytes = 1 << 20;

// The file is handled as bytes, line by line, so that every line the program
// does not write comes back exactly as it was, whatever its encoding or line
// end. Section and key names are compared without regard to ASCII case.
struct Lines {
    QByteArray byteOrderMark; ///< a UTF-8 mark the file starts with, kept on writing
    QList<QByteArray> lines; ///< without the "\n"; a "\r" before it stays
    bool crLf = false; ///< the file's first line ends in CR LF: added lines do too
    bool exists = false;
    QByteArray bytes; ///< the file as read
};

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

/// The file's lines; none for a missing file. Throws PlatformError for a
/// file that cannot be used: not a regular file, too large, or unreadable.
Lines readLines(const QString &fileName)
{
    Lines result;
    if (!QFile::exists(fileName) && !RegularFile::isOtherThanFile(fileName))
        return result;
    QByteArray bytes = RegularFile::read(fileName, MaxFileBytes);
    result.exists = true;
    result.bytes = bytes;
    if (bytes.startsWith(Utf8Bom)) {
        result.byteOrderMark = Utf8Bom;
        bytes.remove(0, Utf8Bom.size());
    }
    const qsizetype firstEnd = bytes.indexOf('\n');
    result.crLf = firstEnd > 0 && bytes[firstEnd - 1] == '\r';
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    else if (!bytes.isEmpty() && result.crLf)
        bytes.append('\r'); // the last line gets the file's line end too
    if (!bytes.isEmpty())
        result.lines = bytes.split('\n');
    return result;
}

/// readLines() for the readers: a file that cannot be used has no keys.
QList<QByteArray> readableLines(const QString &fileName)
{
    try {
        return readLines(fileName).lines;
    } catch (const PlatformError &) {
        return {};
    }
}

QString decodeValue(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

std::optional<QByteArray> sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isKeyLine(const QByteArray &line, const QByteArray &key, QByteArray *value = nullptr)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

/// Index of the first line of the first section called section, or -1.
qsizetype findSection(const QList<QByteArray> &lines, const QByteArray &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

/// One past the last line of the section that starts at header.
qsizetype sectionEnd(const QList<QByteArray> &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && !sectionName(lines[i]))
        ++i;
    return i;
}

std::optional<QString> readValue(const QString &section, const QString &key, const QString &fileName)
{
    const QList<QByteArray> lines = readableLines(fileName);
    const qsizetype header = findSection(lines, section.toUtf8());
    if (header < 0)
        return std::nullopt;
    const qsizetype end = sectionEnd(lines, header);
    const QByteArray keyBytes = key.toUtf8();
    for (qsizetype i = header + 1; i < end; ++i) {
        QByteArray bytes;
        if (isKeyLine(lines[i], keyBytes, &bytes)) {
            QString value = decodeValue(bytes.trimmed());
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

/// Sets key=value in section of file's lines, adding the section or the key
/// where missing.
void setValue(Lines &file, const QString &section, const QString &key, const QString &value)
{
    QList<QByteArray> &lines = file.lines;
    const QByteArray lineEnd = file.crLf ? QByteArrayLiteral("\r") : QByteArray();
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray entry = keyBytes + '=' + value.toUtf8();

    qsizetype header = findSection(lines, section.toUtf8());
    if (header < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(lineEnd);
        lines.append('[' + section.toUtf8() + ']' + lineEnd);
        lines.append(entry + lineEnd);
        return;
    }
    const qsizetype end = sectionEnd(lines, header);
    qsizetype found = -1;
    for (qsizetype i = header + 1; i < end && found < 0; ++i)
        if (isKeyLine(lines[i], keyBytes))
            found = i;
    if (found >= 0) {
        // The line keeps its own line end.
        lines[found] = lines[found].endsWith('\r') ? entry + '\r' : entry;
        return;
    }
    // New keys go after the section's last non-blank line.
    qsizetype at = end;
    while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, entry + lineEnd);
}

int leadingInteger(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (t[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max() + 1LL; // saturate, keep the sign test below
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

int readInt(const QString &section, const QString &key, int defaultValue, const QString &fileName)
{
    const auto value = readValue(section, key, fileName);
    return value ? leadingInteger(*value) : defaultValue;
}

QString readString(const QString &section, const QString &key, const QString &defaultValue, int bufferSize,
    const QString &fileName)
{
    const QString value = readValue(section, key, fileName).value_or(defaultValue);
    return value.left(qMax(0, bufferSize - 1));
}

void writeStrings(
    const QString &section, const QList<std::pair<QString, QString>> &entries, const QString &fileName)
{
    // A file that cannot be used is never written over.
    Lines file = readLines(fileName);
    for (const auto &[key, value] : entries)
        setValue(file, section, key, value);
    const QByteArray bytes = file.byteOrderMark + file.lines.join('\n') + '\n';
    // Bytes the file holds already are not written again.
    if (file.exists && bytes == file.bytes)
        return;
    AtomicFile::write(fileName, bytes);
}

void writeString(const QString &section, const QString &key, const QString &value, const QString &fileName)
{
    writeStrings(section, {{key, value}}, fileName);
}

void checkUsable(const QString &fileName)
{
    readLines(fileName);
}

} // namespace PrivateProfile
