/*
 * Turns paths into text for messages and shell commands. Bytes are walked from the front, and what
 * does not decode as UTF-8 becomes an escape. shown() passes the target of a descriptor link
 * through this, and forShell() starts from what shown() returns, so a command names the same
 * folder as a message.
 */
#include "files/pathtext.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <climits>
#include <unistd.h>

namespace PathText {
namespace {

QString escapedByte(char byte)
{
    return QStringLiteral("\\x")
        + QString::number(uint(static_cast<unsigned char>(byte)), 16).toUpper().rightJustified(2, u'0');
}

/// The length of the valid UTF-8 sequence at bytes[at], 0 when it is none.
qsizetype validSequence(const QByteArray &bytes, qsizetype at)
{
    for (qsizetype length = 1; length <= 4 && at + length <= bytes.size(); ++length) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(QByteArrayView(bytes).sliced(at, length));
        if (!utf8.hasError() && !decoded.isEmpty())
            return length;
    }
    return 0;
}

} // namespace

QString escaped(const QByteArray &bytes)
{
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        // A backslash is escaped as \x5C although it is valid, or a name holding the typed text
        // \xE9 would look like one holding the byte E9.
        const qsizetype length = bytes[at] == '\\' ? 0 : validSequence(bytes, at);
        if (length == 0) {
            text += escapedByte(bytes[at]);
            ++at;
            continue;
        }
        text += QString::fromUtf8(bytes.constData() + at, length);
        at += length;
    }
    return text;
}

QString shown(const QString &path)
{
    // The lookahead leaves the slash in the rest of the path and keeps /proc/self/fd/7x from
    // matching.
    static const QRegularExpression descriptor(QStringLiteral("^/proc/self/fd/(\\d+)(?=/|$)"));
    const QRegularExpressionMatch match = descriptor.match(path);
    if (!match.hasMatch())
        return path;
    char buffer[PATH_MAX];
    const QByteArray link = QFile::encodeName(match.captured(0));
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
    // readlink() cuts a long target silently, so a full buffer may hold half a name; the path then
    // goes back as it came.
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return path;
    return escaped(QByteArray(buffer, n)) + path.mid(match.capturedLength(0));
}

QString forShell(const QString &path)
{
    const QString text = shown(path);
    // An empty text fails the + and comes out as two quotes, still one word.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:@%=-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    // Inside single quotes only a quote itself ends the word: it is written
    // as a quote closed, an escaped quote and a quote opened again.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace PathText
