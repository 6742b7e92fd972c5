#pragma once

#include "values/comparedline.h"

#include <QString>
#include <QStringList>

/// Three-way merge of two versions of the notes that both grew from one base,
/// line by line. Lines are split at CR LF only: a lone CR or LF stays inside
/// its line, so a merged text keeps every byte of the lines it takes.
namespace LineMerge {

/// The lines of text split at CR LF; joined by CR LF they give text again.
QStringList lines(const QString &text);

struct Result {
    /// Every change of either side; where the two sides changed the same
    /// lines in different ways, ours.
    QString text;
    /// No two changes overlapped.
    bool clean = true;
};

/// How many lines the change from a to b removes and inserts (CR LF lines,
/// as merge() counts them): 0 for equal texts.
int distance(const QString &a, const QString &b);

/// Merges the changes that lead from base to theirs with those that lead
/// from base to ours. A change made on one side only is taken; the same
/// change made on both sides is taken once. Changes overlap when they
/// replace or remove some of the same lines, when one inserts inside lines
/// the other replaces, or when both insert different lines at the same place.
Result merge(const QString &base, const QString &theirs, const QString &ours);

/// The lines of to in order, with the lines of from that it lacks where they
/// stood: each line only in to is Added, each only in from is Removed.
ComparedLines compare(const QString &from, const QString &to);

} // namespace LineMerge
