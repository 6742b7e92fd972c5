#pragma once

#include <vector>

/// The changes that lead from one sequence to another, found as git's xdiff
/// finds them, so that merges built on them agree with git's: Myers'
/// difference algorithm, after setting aside elements the other sequence
/// lacks (and repeated ones amid them), then each change slid within runs of
/// equal elements to one fixed place.
namespace LineDiff {

/// Elements as numbers, equal elements the same number.
using Sequence = std::vector<int>;

/// a's elements [start, end) replaced by b's [sideStart, sideEnd). An empty
/// range in a is an insertion before start.
struct Hunk {
    int start, end;
    int sideStart, sideEnd;
};

/// The changes from a to b, in order. Each sits as low as the equal
/// elements around it let it slide, unless it can line up with a change of
/// the other sequence.
std::vector<Hunk> hunks(const Sequence &a, const Sequence &b);

} // namespace LineDiff
