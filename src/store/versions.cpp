#include "store/versions.h"

#include "files/privatefile.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace {

const QString Suffix = QStringLiteral(".dat");
// The side file of a write.
const QString SideSuffix = QStringLiteral(".dat.tmp");
// "<sequence>-<UtcFormat>-<word>-<bytes>.dat"
const QString UtcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
constexpr int SequenceDigits = 6;
// Far beyond any count of saves; a name past it is not the program's.
constexpr qint64 MaxSequence = qint64(1) << 50;
// The older form: "<LocalFormat>-<three digits>.dat", in local time.
const QString LocalFormat = QStringLiteral("yyyyMMdd-HHmmss");

struct Cause {
    KeptBecause why;
    const char *word;
};
constexpr std::array<Cause, 8> Causes{{
    {KeptBecause::Earlier, "earlier"},
    {KeptBecause::Save, "save"},
    {KeptBecause::Exit, "exit"},
    {KeptBecause::Clear, "clear"},
    {KeptBecause::QuickExit, "quickexit"},
    {KeptBecause::Outside, "outside"},
    {KeptBecause::UnsavedTyping, "unsaved"},
    {KeptBecause::Restore, "restore"},
}};

/// A version of the present form from its name's four parts.
std::optional<Version> fromParts(const QString &name, const QStringList &parts)
{
    Version v;
    v.name = name;
    bool sequenceRead = false, sizeRead = false;
    v.sequence = parts[0].toLongLong(&sequenceRead);
    v.size = parts[3].toLongLong(&sizeRead);
    v.kept = QDateTime::fromString(parts[1], UtcFormat);
    v.kept.setTimeZone(QTimeZone::utc());
    if (!sequenceRead || v.sequence <= 0 || v.sequence > MaxSequence || !sizeRead || v.size < 0
        || !v.kept.isValid())
        return std::nullopt;
    v.why = Versions::causeOf(parts[2]);
    return v;
}

/// The version a file name stands for, none for a file of another form.
std::optional<Version> versionOf(const QString &folder, const QString &name)
{
    const QStringList parts = name.chopped(Suffix.size()).split(QLatin1Char('-'));
    if (parts.size() == 4)
        return fromParts(name, parts);
    if (parts.size() != 3 || parts[2].size() != 3)
        return std::nullopt;
    Version v;
    v.name = name;
    v.kept = QDateTime::fromString(parts[0] + QLatin1Char('-') + parts[1], LocalFormat);
    if (!v.kept.isValid())
        return std::nullopt;
    v.size = qMax<qint64>(0, PrivateFile::size(folder + QLatin1Char('/') + name));
    return v;
}

bool older(const Version &a, const Version &b)
{
    return a.sequence != b.sequence ? a.sequence < b.sequence : a.name < b.name;
}

} // namespace

QString Versions::wordFor(KeptBecause why)
{
    for (const Cause &c : Causes)
        if (c.why == why)
            return QString::fromLatin1(c.word);
    return QString::fromLatin1(Causes[0].word);
}

KeptBecause Versions::causeOf(const QString &word)
{
    for (const Cause &c : Causes)
        if (word == QLatin1String(c.word))
            return c.why;
    return KeptBecause::Earlier;
}

Versions::Listing Versions::scan() const
{
    // Taken first: a change while the names are read makes the next look list again.
    m_knownStamp = PrivateFile::folderStamp(m_folder);
    Listing found;
    for (const QString &name : PrivateFile::list(m_folder, QStringList{Suffix, SideSuffix})) {
        if (name.endsWith(SideSuffix))
            found.sides << name;
        else if (const std::optional<Version> v = versionOf(m_folder, name))
            found.versions << *v;
    }
    std::sort(found.versions.begin(), found.versions.end(), older);
    m_known = found;
    return found;
}

Versions::Listing Versions::current() const
{
    const QByteArray stamp = PrivateFile::folderStamp(m_folder);
    if (!stamp.isEmpty() && stamp == m_knownStamp)
        return m_known;
    return scan();
}

QList<Version> Versions::list() const
{
    return scan().versions;
}

QStringList Versions::names() const
{
    QStringList names;
    for (const Version &v : list())
        names << v.name;
    return names;
}

std::optional<QByteArray> Versions::read(const Version &version, qint64 maxBytes) const
{
    return PrivateFile::read(pathOf(version), maxBytes);
}

QString Versions::keep(const QByteArray &bytes, const QDateTime &when, KeptBecause why) const
{
    // scriblet/versions/<key>: all three the program's own.
    PrivateFile::makeFolder(m_folder, 3);
    Listing found = current();
    QList<Version> &kept = found.versions;
    if (!kept.isEmpty() && kept.last().size == bytes.size() && read(kept.last(), bytes.size()) == bytes)
        return QString();
    Version v;
    v.sequence = kept.isEmpty() ? 1 : kept.last().sequence + 1;
    v.kept = when.toUTC();
    v.why = why;
    v.size = bytes.size();
    // A name taken meanwhile (another copy of the program keeping one too)
    // moves this one on.
    for (;; ++v.sequence) {
        v.name = QStringLiteral("%1-%2-%3-%4")
                     .arg(v.sequence, SequenceDigits, 10, QLatin1Char('0'))
                     .arg(v.kept.toString(UtcFormat), wordFor(why))
                     .arg(v.size)
            + Suffix;
        if (PrivateFile::create(pathOf(v), bytes))
            break;
    }
    kept << v;
    pruneFrom(std::move(found), when);
    return pathOf(v);
}

void Versions::prune(const QDateTime &now) const
{
    pruneFrom(scan(), now);
}

void Versions::pruneFrom(Listing found, const QDateTime &now) const
{
    // A side file left by a copy killed while it kept a version.
    for (const QString &side : std::as_const(found.sides))
        PrivateFile::remove(m_folder + QLatin1Char('/') + side);
    found.sides.clear();
    const QList<Version> kept = std::move(found.versions);
    found.versions.clear();
    const QDate oldestDay = now.date().addDays(-KeepDays);
    // Newest first: the first KeepNewest stay, then the newest of each day
    // within KeepDays; everything stays within MaxTotalBytes.
    QSet<QDate> daysKept;
    qint64 total = 0;
    bool full = false; // once one does not fit, every older one goes
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        const qsizetype age = kept.size() - 1 - i;
        const QDate day = kept[i].kept.toTimeZone(now.timeZone()).date();
        bool keepIt = age < KeepNewest || (day >= oldestDay && !daysKept.contains(day));
        daysKept.insert(day);
        full = full || (age > 0 && total + kept[i].size > MaxTotalBytes);
        keepIt = keepIt && !full;
        if (keepIt) {
            total += kept[i].size;
            found.versions.prepend(kept[i]);
        } else {
            PrivateFile::remove(pathOf(kept[i]));
        }
    }
    // The folder as this program leaves it.
    m_known = std::move(found);
    m_knownStamp = PrivateFile::folderStamp(m_folder);
}
