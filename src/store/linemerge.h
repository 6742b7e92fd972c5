#pragma once

#include <QString>
#include <QStringList>

/// Merges of versions of the notes, line by line. Lines are split at CR LF
/// only: a lone CR or LF stays inside its line, so a merged text keeps every
/// byte of the lines it takes. No merge drops a line either side wrote.
namespace LineMerge {

/// The lines of text split at CR LF; joined by CR LF they give text again.
QStringList lines(const QString &text);

struct Result {
    /// Every line either side wrote: each side's changes, the same change
    /// on both sides once.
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
/// from base to ours. A change made on one side only is taken; the same
/// change made on both sides is taken once. Where both sides insert
/// different lines at one place, both are kept, ours first (clean). Where
/// both changed one stretch differently, the stretch is merged word by word;
/// where words still collide, both sides' versions of the stretch are kept,
/// ours first, and counted in bothKept.
Result merge(const QString &base, const QString &theirs, const QString &ours);

/// No known base: the lines both hold once, each side's other lines kept in
/// order, ours first where both have lines at one place. Nothing is lost and
/// nothing is taken as removed, so the result is always clean (bothKept 0).
Result mergeWithoutBase(const QString &theirs, const QString &ours);

} // namespace LineMerge
