#include "store/datafile.h"

#include "platform/atomicfile.h"
#include "platform/platformerror.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace DataFile {
namespace {

[[noreturn]] void readFailure(const QFile &file)
{
    throw PlatformError(QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString()));
}

// Windows-1252 for 0x80 to 0x9F; the five unassigned bytes keep their C1 codes.
constexpr char16_t cp1252High[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

/// The Windows-1252 byte of c, or -1 when the code page has none.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

std::optional<QByteArray> encodeWindows1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = windows1252Byte(text[i].unicode());
        if (b < 0)
            return std::nullopt;
        bytes[i] = char(b);
    }
    return bytes;
}

LineSize windows1252LineSize(QStringView line)
{
    bool fits = true;
    for (const QChar c : line)
        if (windows1252Byte(c.unicode()) < 0) {
            fits = false;
            break;
        }
    return {line.size(), line.toUtf8().size(), fits};
}

LineSize utf8LineSize(QStringView line)
{
    const qint64 bytes = line.toUtf8().size();
    return {bytes, bytes, true};
}

} // namespace

bool FileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

qint64 length(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        readFailure(file);
    return file.size();
}

Content read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        readFailure(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        readFailure(file);
    return decode(bytes);
}

void write(const QString &path, const QString &text, Encoding encoding)
{
    AtomicFile::write(path, encode(text, encoding));
}

Content decode(const QByteArray &bytes)
{
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {decodeWindows1252(bytes), Encoding::Windows1252};
    return {text, Encoding::Utf8};
}

LineSizer lineSizer(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252: return windows1252LineSize;
    case Encoding::Utf8: break;
    }
    return utf8LineSize;
}

QByteArray encode(const QString &text, Encoding encoding)
{
    if (encoding == Encoding::Windows1252)
        if (const auto bytes = encodeWindows1252(text))
            return *bytes;
    return text.toUtf8();
}

} // namespace DataFile
