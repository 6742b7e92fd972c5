#include "platform/pendingrewrite.h"

#include <QCryptographicHash>
#include <QList>

#include <set>

namespace PendingRewrite {
namespace {

const QByteArray Magic = QByteArrayLiteral("scriblet rewrite 1\n");

// A write cut short (a kill between pages, a power loss between sectors)
// stops at a multiple of this, or after the last new byte.
constexpr qsizetype Block = 512;

QByteArray tailHash(const QByteArray &bytes, qsizetype from)
{
    return QCryptographicHash::hash(QByteArrayView(bytes).sliced(from), QCryptographicHash::Sha256).toHex();
}

/// The record's parts: the old length, a hash of the old bytes from each
/// offset listed, and the new content.
struct Parsed {
    qsizetype oldLength = 0;
    QList<std::pair<qsizetype, QByteArray>> tails;
    QByteArray newBytes;
};

std::optional<Parsed> parse(const QByteArray &record)
{
    if (!record.startsWith(Magic))
        return std::nullopt;
    const qsizetype end = record.indexOf("\n\n", Magic.size() - 1);
    if (end < 0)
        return std::nullopt;
    Parsed parsed;
    parsed.newBytes = record.mid(end + 2);
    const QList<QByteArray> lines = record.mid(Magic.size(), end + 1 - Magic.size()).split('\n');
    bool ok = !lines.isEmpty();
    parsed.oldLength = ok ? lines.first().toLongLong(&ok) : 0;
    for (qsizetype i = 1; ok && i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QList<QByteArray> fields = lines[i].split(' ');
        ok = fields.size() == 2;
        const qsizetype offset = ok ? fields[0].toLongLong(&ok) : 0;
        ok = ok && offset >= 0 && offset <= parsed.oldLength;
        parsed.tails.append({offset, fields.value(1)});
    }
    if (!ok)
        return std::nullopt;
    return parsed;
}

} // namespace

QByteArray record(const QByteArray &oldBytes, const QByteArray &newBytes)
{
    std::set<qsizetype> offsets;
    for (qsizetype at = 0; at < oldBytes.size(); at += Block)
        offsets.insert(at);
    if (newBytes.size() < oldBytes.size())
        offsets.insert(newBytes.size());
    offsets.insert(0);
    QByteArray out = Magic + QByteArray::number(oldBytes.size()) + '\n';
    for (const qsizetype at : offsets)
        out += QByteArray::number(at) + ' ' + tailHash(oldBytes, at) + '\n';
    return out + '\n' + newBytes;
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
    const QByteArray &fresh = parsed->newBytes;
    // Past the old length, only new bytes can be there.
    if (current.size() >= parsed->oldLength && fresh.startsWith(current))
        return true;
    if (current.size() != parsed->oldLength)
        return false;
    for (const auto &[at, hash] : parsed->tails)
        if (at <= fresh.size() && current.first(at) == fresh.first(at) && tailHash(current, at) == hash)
            return true;
    return false;
}

} // namespace PendingRewrite
