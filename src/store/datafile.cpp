#include "store/datafile.h"

#include "platform/atomicfile.h"
#include "platform/platformerror.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        readFailure(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        readFailure(file);
    return decode(bytes);
}

void write(const QString &path, const QString &text)
{
    AtomicFile::write(path, encode(text));
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    return text;
}

QByteArray encode(const QString &text)
{
    return text.toUtf8();
}

qint64 encodedSize(const QString &text)
{
    qint64 size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            size += 1;
        else if (c < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            size += 4;
            ++i;
        } else
            size += 3;
    }
    return size;
}

} // namespace DataFile
