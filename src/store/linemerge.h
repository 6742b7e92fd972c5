#pragma once

#include "values/comparedline.h"

#include <QString>
#include <QStringList>

#include <utility>

/// Merges of versions of the notes, line by line. Lines are split at CR LF
/// only: a lone CR or LF stays inside its line, so a merged text keeps every
/// byte of the lines it takes. merge() and mergeWithoutBase() drop no line
/// either side wrote.
namespace LineMerge {

/// The lines of text split at CR LF; joined by CR LF they give text again.
QStringList lines(const QString &text);

struct Result {
    /// Each side's changes, the same change on both sides once.
    QString text;
    /// Places where both sides' versions of a stretch are kept, ours first,
    /// because the two changed it in ways that do not merge.
    int bothKept = 0;
    /// bothKept == 0.
    bool clean = true;
};

/// How many lines the change from a to b removes and inserts (CR LF lines,
/// as merge() counts them): 0 for equal texts.
int distance(const QString &a, const QString &b);

/// Merges the changes that lead from base to theirs with those that lead
/// from base to ours, as git merge-file does where it merges cleanly: the
/// changes are found and placed as git's diff finds and places them, and
/// changes of the two sides that overlap or touch are one stretch. A
/// stretch one side changed is that side's; the same change on both sides
/// is taken once. Where both changed a stretch differently:
/// - both inserted lines at one place, or wrote into lines that were empty:
///   both kept, ours first, the lines both begin or end with once (clean);
/// - both changed the same lines into as many lines: merged line by line,
///   word by word (words and the runs of blanks between them the units,
///   merged by these same rules), words both insert at one place kept ours
///   first where a blank keeps them apart (clean);
/// - otherwise, or where words collide, or where the word merge would lose
///   a word all three hold: both versions of the stretch, ours first, the
///   lines both begin or end with once, counted in bothKept.
Result merge(const QString &base, const QString &theirs, const QString &ours);

/// As merge(), but where both sides' versions of a stretch would be kept,
/// ours alone is (still counted in bothKept): for a save that puts this
/// text over the other version where the two collide.
Result mergeKeepingOurs(const QString &base, const QString &theirs, const QString &ours);

/// No known base: the lines both hold once, each side's other lines kept in
/// order, ours first where both have lines at one place. Nothing is lost and
/// nothing is taken as removed, so the result is always clean (bothKept 0).
Result mergeWithoutBase(const QString &theirs, const QString &ours);

/// The lines of after (counted from 1) where it differs from before: from
/// the first line that differs to the last.
std::pair<qsizetype, qsizetype> linesChanged(const QString &before, const QString &after);

/// The lines of to in order, with the lines of from that it lacks where they
/// stood: each line only in to is Added, each only in from is Removed.
ComparedLines compare(const QString &from, const QString &to);

} // namespace LineMerge
