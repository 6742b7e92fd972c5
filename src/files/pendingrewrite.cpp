#include "files/pendingrewrite.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>

namespace PendingRewrite {
namespace {

const QByteArray Magic = QByteArrayLiteral("scriblet rewrite 2\n");

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct Parsed {
    QByteArray oldBytes, newBytes;
};

/// The record's old and new bytes, when its header holds and the old bytes
/// are whole.
std::optional<Parsed> parse(const QByteArray &record)
{
    if (!record.startsWith(Magic))
        return std::nullopt;
    const qsizetype headerEnd = record.indexOf('\n', Magic.size());
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = record.mid(Magic.size(), headerEnd - Magic.size()).split(' ');
    bool ok = fields.size() == 2;
    const qsizetype oldLength = ok ? fields[0].toLongLong(&ok) : 0;
    const qsizetype body = headerEnd + 1;
    if (!ok || oldLength < 0 || oldLength > record.size() - body)
        return std::nullopt;
    Parsed parsed{record.mid(body, oldLength), record.mid(body + oldLength)};
    if (hashOf(parsed.oldBytes) != fields[1])
        return std::nullopt;
    return parsed;
}

} // namespace

QByteArray record(const QByteArray &oldBytes, const QByteArray &newBytes)
{
    return Magic + QByteArray::number(oldBytes.size()) + ' ' + hashOf(oldBytes) + '\n' + oldBytes + newBytes;
}

std::optional<QByteArray> newContent(const QByteArray &record)
{
    if (const std::optional<Parsed> parsed = parse(record))
        return parsed->newBytes;
    return std::nullopt;
}

bool leftBehindBy(const QByteArray &record, const QByteArray &current)
{
    const std::optional<Parsed> parsed = parse(record);
    if (!parsed)
        return false;
    const QByteArray &old = parsed->oldBytes;
    const QByteArray &fresh = parsed->newBytes;
    // Past the old length, only new bytes can be there.
    if (current.size() >= old.size() && fresh.startsWith(current))
        return true;
    if (current.size() != old.size())
        return false;
    // The new bytes went over the old ones up to some point: from where the
    // file stops matching the new bytes, it holds the old ones.
    const qsizetype limit = std::min(current.size(), fresh.size());
    qsizetype matched = 0;
    while (matched < limit && current[matched] == fresh[matched])
        ++matched;
    return QByteArrayView(current).sliced(matched) == QByteArrayView(old).sliced(matched);
}

} // namespace PendingRewrite
