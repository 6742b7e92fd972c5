#pragma once

#include "store/notesfile.h"
#include "store/versions.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

/// The conflict copies beside the notes taken in: each copy's lines merged
/// into the data file's text, and a copy whose lines the notes hold moved
/// into the earlier versions once it has stayed the same for QuietMs (a
/// sync engine may still be sending it to other computers). Only copies of
/// the running user's (LinkRule::mayTakeFileOf) are read. Runs on a work
/// thread: it reads files and keeps versions, and writes nothing else.
namespace CopyMerge {

/// How long a copy stays unchanged before it leaves the shared folder.
constexpr int QuietMs = 3000;
/// How long a computer whose save a copy does not hold waits before it
/// merges the copy itself: at least the first, at most the second (each
/// computer picks its own, so that two seldom merge at once).
constexpr int OthersWaitMs = 3000, OthersWaitMostMs = 6000;

/// A copy as last seen: its bytes and the notes' bytes, and since when both
/// were the same.
struct Seen {
    QByteArray bytes, notes;
    QDateTime since;
};

struct Input {
    QString dataPath;
    /// Where a copy the notes hold is kept.
    Versions versions;
    /// The texts the notes were known as before, newest first (the text
    /// the window grew from, the base kept by the last run): with the
    /// newest earlier versions, the candidates for a copy's base.
    QStringList known;
    /// The text this computer itself last read or wrote as the notes, when
    /// it is known to be the notes' text before any copy (not merely what a
    /// first start found): a copy of notes still equal to it changed them
    /// alone.
    std::optional<QString> ownBase;
    /// The text this computer last saved: a copy that holds it is this
    /// computer's own save that lost, and is merged at once. Other copies
    /// are merged once they and the notes stayed the same othersWaitMs.
    std::optional<QString> ownSave;
    int othersWaitMs = 0;
    QHash<QString, Seen> seen;
    /// The time now, for the quiet time, and as the earlier versions are
    /// stamped.
    QDateTime now, keptAt;
};

struct Result {
    /// The data file as read for the merge; none when it could not be.
    std::optional<NotesFile::OnDisk> disk;
    /// The text the data file is to hold, when copies added to it.
    std::optional<QString> merged;
    /// The copies merged into it, and the places both texts are kept.
    QStringList mergedCopies;
    int bothKept = 0;
    /// Copies still beside the notes, as seen now.
    QHash<QString, Seen> seen;
    /// Look again this long from now; -1 when no copy waits.
    int againInMs = -1;
};

/// Looks at the copies beside input.dataPath.
Result run(const Input &input);

} // namespace CopyMerge
