#include "store/copymerge.h"

#include "files/linkrule.h"
#include "files/privatefile.h"
#include "files/regularfile.h"
#include "store/conflictcopy.h"
#include "store/datafile.h"
#include "store/linemerge.h"
#include "values/platformerror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace CopyMerge {
namespace {

// How many earlier versions are weighed as the base of a copy.
constexpr qsizetype VersionCandidates = 20;
// How long a look waits for a sync engine that is fetching a new version of
// the notes (its side file is there), and the age past which such a side
// file is taken as left over from a fetch that was given up.
constexpr int FetchWaitMs = 500;
constexpr qint64 FetchLeftOverMs = 20000;

/// A sync engine is fetching a new version of the file at path: its side
/// file beside it (Syncthing's ".syncthing.<name>.tmp", or
/// "~syncthing~<name>.tmp") is recent. A merge written meanwhile would be
/// a change of this computer's own that stops the fetch halfway, leaving
/// the side file behind.
bool engineFetching(const QString &path, const QDateTime &now)
{
    const QFileInfo file(path);
    for (const QString &side : {QStringLiteral(".syncthing.%1.tmp"), QStringLiteral("~syncthing~%1.tmp")}) {
        const QFileInfo tmp(file.dir(), side.arg(file.fileName()));
        if (tmp.exists() && tmp.lastModified().msecsTo(now) < FetchLeftOverMs)
            return true;
    }
    return false;
}

/// The copy's bytes when it is a regular file of the running user's (or of
/// the folder's owner in a folder only that owner writes) that loads.
std::optional<QByteArray> readCopy(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    try {
        return RegularFile::readOwnedBy(
            path, DataFile::MaxBytes, [&](unsigned owner) { return LinkRule::mayTakeFileOf(owner, folder); });
    } catch (const PlatformError &) {
        return std::nullopt; // a link, a folder, gone meanwhile: left alone
    }
}

QStringList candidates(const Input &input)
{
    QStringList known = input.known;
    const QList<Version> kept = input.versions.list();
    for (qsizetype i = kept.size() - 1, taken = 0; i >= 0 && taken < VersionCandidates; --i, ++taken) {
        if (const std::optional<QByteArray> bytes = input.versions.read(kept[i], DataFile::MaxBytes))
            known << TextEncoding::decode(*bytes).text;
    }
    return known;
}

/// The base copy and notes grew apart from, of the known texts that are
/// neither: the one closest to both. A version one side made on its own is
/// as far from the two as their base is, an older one farther; of equals
/// the older wins (a base too old costs at most a removed line coming back,
/// one too new a line lost).
std::optional<QString> baseOf(const QString &copy, const QString &notes, const QStringList &known)
{
    std::optional<QString> best;
    int bestDistance = 0;
    for (const QString &text : known) {
        if (text == copy || text == notes)
            continue;
        const int distance = LineMerge::distance(text, copy) + LineMerge::distance(text, notes);
        if (!best || distance <= bestDistance) {
            best = text;
            bestDistance = distance;
        }
    }
    return best;
}

/// Every word of copy is in notes, in the same order: the notes hold all the
/// copy could add. (A merge of its words into the notes against a base it
/// did not grow from would add them again, each time it is looked at.)
bool holdsAllWords(const QString &notes, const QString &copy)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList held = notes.split(blanks, Qt::SkipEmptyParts);
    const QStringList wanted = copy.split(blanks, Qt::SkipEmptyParts);
    qsizetype found = 0;
    for (qsizetype i = 0; i < held.size() && found < wanted.size(); ++i)
        if (held[i] == wanted[found])
            ++found;
    return found == wanted.size();
}

/// The copy merged into notes. Never drops a line of either: with no base
/// known, the two are merged two-way.
LineMerge::Result mergeCopy(
    const QString &copy, const QString &notes, const Input &input, const QStringList &known)
{
    if (holdsAllWords(notes, copy))
        return LineMerge::Result{notes};
    if (const std::optional<QString> base = baseOf(copy, notes, known))
        return LineMerge::merge(*base, copy, notes);
    // The notes are still what this computer knew them as: the copy's
    // changes are the only ones.
    if (input.ownBase && *input.ownBase == notes)
        return LineMerge::Result{copy};
    return LineMerge::mergeWithoutBase(copy, notes);
}

/// The copy leaves the shared folder: its lines are in the notes and it has
/// not changed for QuietMs.
bool settled(const Seen &seen, const QDateTime &now)
{
    return seen.since.msecsTo(now) >= QuietMs;
}

/// The copy goes from beside the notes into the earlier versions; it stays
/// where it is when it cannot be kept.
Attempt moveIntoVersions(
    const QString &path, const QByteArray &bytes, const Versions &versions, const QDateTime &now)
{
    return attempt([&] {
        versions.keep(bytes, now, KeptBecause::Outside);
        PrivateFile::remove(path);
    });
}

} // namespace

Result run(const Input &input)
{
    Result result;
    result.disk = NotesFile::readAt(input.dataPath);
    if (!result.disk)
        return result;
    const QStringList copies = ConflictCopy::beside(input.dataPath);
    if (copies.isEmpty())
        return result;
    if (engineFetching(QFileInfo(input.dataPath).canonicalFilePath(), input.now)) {
        result.seen = input.seen;
        result.againInMs = FetchWaitMs;
        return result;
    }
    const QStringList known = candidates(input);
    QString notes = result.disk->content.text;
    for (const QString &path : copies) {
        const std::optional<QByteArray> bytes = readCopy(path);
        if (!bytes)
            continue;
        // Unchanged since: the copy and the notes both as the last look saw them.
        Seen seen{*bytes, result.disk->bytes, input.now};
        if (const auto before = input.seen.constFind(path);
            before != input.seen.cend() && before->bytes == seen.bytes && before->notes == seen.notes)
            seen.since = before->since;
        const QString copy = TextEncoding::decode(*bytes).text;
        const LineMerge::Result merged = mergeCopy(copy, notes, input, known);
        // The computer whose save the copy holds merges it at once; the
        // others give it time to, so that the merge is written once and
        // not by every computer at a time (each write stops the engines'
        // fetches of the others').
        const int due = input.ownSave == copy ? 0 : input.othersWaitMs;
        if (merged.text != notes && seen.since.msecsTo(input.now) >= due) {
            notes = merged.text;
            result.mergedCopies << QFileInfo(path).fileName();
            result.bothKept += merged.bothKept;
        } else if (merged.text == notes && notes == result.disk->content.text && settled(seen, input.now)) {
            // Held by the data file itself, not only by this look's merge.
            // A copy that cannot move stays, nothing of it lost, and the
            // next look at the copies tries again.
            static_cast<void>(moveIntoVersions(path, *bytes, input.versions, input.keptAt));
            continue;
        }
        result.seen.insert(path, seen);
        const int wait = qMax(0, (merged.text != notes ? due : QuietMs) - int(seen.since.msecsTo(input.now)));
        result.againInMs = result.againInMs < 0 ? wait : qMin(result.againInMs, wait);
    }
    if (notes != result.disk->content.text)
        result.merged = notes;
    return result;
}

} // namespace CopyMerge
