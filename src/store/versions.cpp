#include "store/versions.h"

#include "platform/privatefile.h"

#include <QSet>

namespace {

const QString Suffix = QStringLiteral(".dat");
const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
// Names are "<TimeFormat>-<three digits>.dat".
constexpr int MaxSequence = 999;

/// The day a version name was taken, invalid for a name of another form.
QDate dayOf(const QString &name)
{
    return QDate::fromString(name.left(8), QStringLiteral("yyyyMMdd"));
}

} // namespace

QStringList Versions::names() const
{
    QStringList versions;
    for (const QString &name : PrivateFile::list(m_folder, Suffix))
        if (dayOf(name).isValid())
            versions << name;
    return versions;
}

QString Versions::keep(const QByteArray &bytes, const QDateTime &when) const
{
    // scriblet/versions/<key>: all three the program's own.
    PrivateFile::makeFolder(m_folder, 3);
    const QStringList kept = names();
    if (!kept.isEmpty()) {
        const QString newest = m_folder + QLatin1Char('/') + kept.last();
        if (PrivateFile::size(newest) == bytes.size() && PrivateFile::read(newest, bytes.size()) == bytes)
            return QString();
    }
    const QString stamp = when.toString(TimeFormat);
    for (int sequence = 1; sequence <= MaxSequence; ++sequence) {
        const QString path = m_folder + QLatin1Char('/') + stamp
            + QStringLiteral("-%1").arg(sequence, 3, 10, QLatin1Char('0')) + Suffix;
        if (PrivateFile::create(path, bytes))
            return path;
    }
    return QString(); // a thousand in one second: the newest of them stand for this one
}

void Versions::prune(const QDateTime &now) const
{
    // A side file left by a copy killed while it kept a version.
    for (const QString &side : PrivateFile::list(m_folder, Suffix + QStringLiteral(".tmp")))
        PrivateFile::remove(m_folder + QLatin1Char('/') + side);
    const QStringList kept = names();
    const QDate oldestDay = now.date().addDays(-KeepDays);
    // Newest first: the first KeepNewest stay, then the newest of each day
    // within KeepDays; everything stays within MaxTotalBytes.
    QSet<QDate> daysKept;
    qint64 total = 0;
    bool full = false; // once one does not fit, every older one goes
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        const QString path = m_folder + QLatin1Char('/') + kept[i];
        const qsizetype age = kept.size() - 1 - i;
        const QDate day = dayOf(kept[i]);
        bool keepIt = age < KeepNewest || (day >= oldestDay && !daysKept.contains(day));
        daysKept.insert(day);
        const qint64 size = qMax<qint64>(0, PrivateFile::size(path));
        full = full || (age > 0 && total + size > MaxTotalBytes);
        keepIt = keepIt && !full;
        if (keepIt)
            total += size;
        else
            PrivateFile::remove(path);
    }
}
