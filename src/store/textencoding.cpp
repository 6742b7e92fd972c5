#include "store/textencoding.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace TextEncoding {
namespace {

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

/// The length of the valid UTF-8 sequence at bytes[at] and its code point
/// in *code; 0 for a stray byte.
int utf8Sequence(const QByteArray &bytes, qsizetype at, char32_t *code)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    int length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if (c < minimum || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    *code = c;
    return length;
}

/// A mixed decode: the text, and for each UTF-16 position the offset of its
/// first byte (-1 inside a surrogate pair; the last entry is the size).
struct MixedText {
    QString text;
    QList<qsizetype> byteAt;
    bool strayBytes = false;
    bool multiByte = false;
};

MixedText decodeMixed(const QByteArray &bytes)
{
    MixedText result;
    result.text.reserve(bytes.size());
    result.byteAt.reserve(bytes.size() + 1);
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        int length = utf8Sequence(bytes, at, &code);
        result.byteAt.append(at);
        if (length == 0) {
            const auto b = static_cast<unsigned char>(bytes[at]);
            result.text.append(QChar(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b)));
            result.strayBytes = true;
            length = 1;
        } else if (code > 0xFFFF) {
            const char32_t units[1] = {code};
            result.text.append(QString::fromUcs4(units, 1));
            result.byteAt.append(-1);
            result.multiByte = true;
        } else {
            result.text.append(QChar(char16_t(code)));
            result.multiByte = result.multiByte || length > 1;
        }
        at += length;
    }
    result.byteAt.append(bytes.size());
    return result;
}

QByteArray encodeMixed(const QString &text, const QByteArray &bytes)
{
    const MixedText loaded = decodeMixed(bytes);
    const QString &old = loaded.text;
    const qsizetype common = std::min(old.size(), text.size());
    qsizetype head = 0;
    while (head < common && old[head] == text[head])
        ++head;
    while (loaded.byteAt[head] < 0)
        --head;
    qsizetype tail = 0;
    while (tail < common - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    while (loaded.byteAt[old.size() - tail] < 0)
        --tail;
    const QByteArray result = bytes.left(loaded.byteAt[head])
        + QStringView(text).mid(head, text.size() - head - tail).toUtf8()
        + bytes.mid(loaded.byteAt[old.size() - tail]);
    // A stray byte kept on each side of the edit could join into one
    // character: then the whole text is written as UTF-8.
    return decodeMixed(result).text == text ? result : text.toUtf8();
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

Content decode(const QByteArray &bytes)
{
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, Encoding::Utf8, {}};
    MixedText mixed = decodeMixed(bytes);
    if (!mixed.multiByte)
        return {decodeWindows1252(bytes), Encoding::Windows1252, {}};
    return {std::move(mixed.text), Encoding::Mixed, bytes};
}

LineSizer lineSizer(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252: return windows1252LineSize;
    case Encoding::Utf8: break;
    // Stray bytes of a mixed file keep one byte each, fewer than UTF-8
    // gives them: counted as UTF-8 the warning comes at most a little early.
    case Encoding::Mixed: break;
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

QByteArray encode(const QString &text, const Content &loaded)
{
    if (loaded.encoding == Encoding::Mixed)
        return encodeMixed(text, loaded.bytes);
    return encode(text, loaded.encoding);
}

} // namespace TextEncoding
