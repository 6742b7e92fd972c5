/*
 * Finds the changes between two number sequences by flagging elements as removed or inserted and
 * then reading the flags off as hunks. hunks() trims the common ends, prune() flags what the other
 * side lacks and lists the rest in kept, Search flags the differences among those, and compact()
 * slides the flagged runs to their final places. The stages share the two Side objects and must
 * run in that order, since each builds on flags set before it. Throughout, both sides have equally
 * many unflagged elements once the search is done, which lets later steps walk them in pairs.
 */
#include "store/linediff.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace LineDiff {
namespace {

/// One sequence of the two compared, and which of its elements the change
/// removes or inserts; flags has a false guard before and after.
struct Side {
    // The two extra flags make changed(-1) and changed(size()) valid and false, so loops that
    // follow a run of changes stop at either end without a bounds check.
    explicit Side(const Sequence &elements)
        : values(elements)
        , flags(elements.size() + 2, false)
    {
    }
    // A reference, so the sequence must outlive the Side.
    const Sequence &values;
    std::vector<bool> flags;
    /// The indices of the elements the difference search looks at.
    std::vector<int> kept;

    int size() const { return int(values.size()); }
    bool changed(int at) const { return flags[size_t(at + 1)]; }
    void setChanged(int at, bool value) { flags[size_t(at + 1)] = value; }
    // Takes a position in kept, not in values. The search works in kept positions throughout and
    // goes back through kept when it sets a flag.
    int keptValue(int at) const { return values[size_t(kept[size_t(at)])]; }
};

/// Integer square root, roughly, as xdiff reckons it.
long roughRoot(long n)
{
    // The root doubles for every two bits of n: 100 shrinks to 25, 6, 1 and 0 in four steps and
    // gives 16, while 0 gives 1.
    long root = 1;
    for (; n > 0; n >>= 2)
        root <<= 1;
    return root;
}

enum class Action { Discard, Keep, Investigate };

/// An element with many counterparts is set aside only amid a run of
/// elements with none.
bool setAsideAmid(const std::vector<Action> &action, long at)
{
    constexpr long window = 100;
    const long first = std::max(0L, at - window);
    const long last = std::min(long(action.size()) - 1, at + window);
    // Both "many" counts start at 1, so the element itself is counted twice in the sum below.
    long noneBefore = 0, manyBefore = 1;
    for (long r = at - 1; r >= first && action[size_t(r)] != Action::Keep; --r)
        ++(action[size_t(r)] == Action::Discard ? noneBefore : manyBefore);
    // Elements without a counterpart are needed on both sides; with none on one side the element
    // stays in the search.
    if (noneBefore == 0)
        return false;
    long noneAfter = 0, manyAfter = 1;
    for (long r = at + 1; r <= last && action[size_t(r)] != Action::Keep; ++r)
        ++(action[size_t(r)] == Action::Discard ? noneAfter : manyAfter);
    if (noneAfter == 0)
        return false;
    const long many = manyBefore + manyAfter, none = noneBefore + noneAfter;
    // True when the absent elements outnumber the repeated ones by more than three to one: with
    // many at 2, six absent ones are too few (8 < 8 fails) and seven are enough (8 < 9).
    return many * 4 < many + none;
}

/// Marks side's elements in [from, to] that other lacks as changed and
/// lists the rest for the search.
void prune(Side &side, const Side &other, int from, int to)
{
    // Counted over the whole other sequence, including the common start and end that the search
    // leaves out.
    std::unordered_map<int, long> counts;
    for (int value : other.values)
        ++counts[value];
    // The limit grows with this side's length: at 100 elements it is 16, so 1 to 15 counterparts
    // keep an element and 16 or more have its surroundings examined.
    const long many = std::min(roughRoot(side.size()), 1024L);
    std::vector<Action> action;
    for (int at = from; at <= to; ++at) {
        const auto found = counts.find(side.values[size_t(at)]);
        const long count = found == counts.end() ? 0 : found->second;
        action.push_back(count == 0 ? Action::Discard : count < many ? Action::Keep : Action::Investigate);
    }
    for (int at = from; at <= to; ++at) {
        // The decision goes into a local and action stays as it was, so the result for one element
        // does not sway the next.
        Action what = action[size_t(at - from)];
        if (what == Action::Investigate)
            what = setAsideAmid(action, at - from) ? Action::Discard : Action::Keep;
        if (what == Action::Keep)
            side.kept.push_back(at);
        else
            side.setChanged(at, true);
    }
}

struct Split {
    // The point where the box is cut in two, and for the part before and the part after it whether
    // the search there must go on without shortcuts.
    long i1 = 0, i2 = 0;
    bool minimalLow = false, minimalHigh = false;
};

/// The part of the two kept sequences being compared, and the diagonals
/// the forward and backward searches have reached.
struct Box {
    long off1, lim1, off2, lim2;
    long fmin = 0, fmax = 0, bmin = 0, bmax = 0;
};

/// Myers' search in linear space over the kept elements, with xdiff's
/// limits on the cost of very different sequences.
class Search {
public:
    // The constructor does the whole search; its results are the flags left in a and b.
    Search(Side &a, Side &b)
        : m_a(a)
        , m_b(b)
    {
        const long diagonals = long(a.kept.size() + b.kept.size()) + 3;
        m_vectors.assign(size_t(2 * diagonals + 2), 0);
        // Diagonals are used as direct indices and may be negative. The lowest is minus b's kept
        // count, and one more below it holds a sentinel, which lands on index 0. The backward half
        // starts diagonals entries later, so the two do not overlap.
        m_forward = m_vectors.data() + b.kept.size() + 1;
        m_backward = m_forward + diagonals;
        m_maxCost = std::max(roughRoot(diagonals), 256L);
        compare(0, long(a.kept.size()), 0, long(b.kept.size()), false);
    }

private:
    static constexpr long snakeCount = 20, heuristicMinimum = 256, heuristicFactor = 4;

    long ha(long at) const { return m_a.keptValue(int(at)); }
    long hb(long at) const { return m_b.keptValue(int(at)); }

    void compare(long off1, long lim1, long off2, long lim2, bool needMinimal)
    {
        // Equal elements at both ends need no flags. Trimming them also ensures that a box passed
        // to middle() differs at its first and last elements.
        for (; off1 < lim1 && off2 < lim2 && ha(off1) == hb(off2); ++off1, ++off2) { }
        for (; off1 < lim1 && off2 < lim2 && ha(lim1 - 1) == hb(lim2 - 1); --lim1, --lim2) { }
        // With one side used up, whatever remains of the other is removed or inserted.
        if (off1 == lim1) {
            for (; off2 < lim2; ++off2)
                m_b.setChanged(m_b.kept[size_t(off2)], true);
        } else if (off2 == lim2) {
            for (; off1 < lim1; ++off1)
                m_a.setChanged(m_a.kept[size_t(off1)], true);
        } else {
            const Split split = middle(Box{off1, lim1, off2, lim2}, needMinimal);
            // Both calls reuse the same vectors, which works because middle() has finished with
            // them and its answer is held in split.
            compare(off1, split.i1, off2, split.i2, split.minimalLow);
            compare(split.i1, lim1, split.i2, lim2, split.minimalHigh);
        }
    }

    /// Where the forward and backward searches meet, or, when the search
    /// grows costly, a good guess.
    Split middle(Box box, bool needMinimal)
    {
        long *const kvdf = m_forward, *const kvdb = m_backward;
        // A diagonal is i1 - i2, so a position in the first sequence and its diagonal give the
        // position in the second. These are the outermost diagonals that touch the box.
        const long dmin = box.off1 - box.lim2, dmax = box.lim1 - box.off2;
        const long fmid = box.off1 - box.off2, bmid = box.lim1 - box.lim2;
        // Tells which pass can detect the meeting: the forward one when the two starting diagonals
        // differ by an odd number, otherwise the backward one.
        const bool odd = ((fmid - bmid) & 1) != 0;
        box.fmin = box.fmax = fmid;
        box.bmin = box.bmax = bmid;
        kvdf[fmid] = box.off1;
        kvdb[bmid] = box.lim1;
        for (long ec = 1;; ++ec) {
            bool gotSnake = false;
            // While there is room, the range widens by one diagonal and a sentinel of -1 is put
            // beyond it, which cannot win the comparison below. At the box's edge it shrinks by
            // one instead, which keeps the alternation of odd and even diagonals.
            if (box.fmin > dmin)
                kvdf[--box.fmin - 1] = -1;
            else
                ++box.fmin;
            if (box.fmax < dmax)
                kvdf[++box.fmax + 1] = -1;
            else
                --box.fmax;
            for (long d = box.fmax; d >= box.fmin; d -= 2) {
                // Coming from d - 1 removes an element of the first sequence; coming from d + 1
                // inserts one of the second and leaves i1 alone. A tie goes to the removal, and
                // changing that would change which of several equally short results is found.
                long i1 = kvdf[d - 1] >= kvdf[d + 1] ? kvdf[d - 1] + 1 : kvdf[d + 1];
                const long prev = i1;
                long i2 = i1 - d;
                for (; i1 < box.lim1 && i2 < box.lim2 && ha(i1) == hb(i2); ++i1, ++i2) { }
                gotSnake = gotSnake || i1 - prev > snakeCount;
                kvdf[d] = i1;
                if (odd && box.bmin <= d && d <= box.bmax && kvdb[d] <= i1)
                    return {i1, i2, true, true};
            }
            // The same widening for the backward search, which looks for the smallest i1, so its
            // sentinel is LONG_MAX.
            if (box.bmin > dmin)
                kvdb[--box.bmin - 1] = LONG_MAX;
            else
                ++box.bmin;
            if (box.bmax < dmax)
                kvdb[++box.bmax + 1] = LONG_MAX;
            else
                --box.bmax;
            for (long d = box.bmax; d >= box.bmin; d -= 2) {
                // Mirrors the forward step: from d - 1 it steps back over an element of the second
                // sequence, from d + 1 over one of the first.
                long i1 = kvdb[d - 1] < kvdb[d + 1] ? kvdb[d - 1] : kvdb[d + 1] - 1;
                const long prev = i1;
                long i2 = i1 - d;
                for (; i1 > box.off1 && i2 > box.off2 && ha(i1 - 1) == hb(i2 - 1); --i1, --i2) { }
                gotSnake = gotSnake || prev - i1 > snakeCount;
                kvdb[d] = i1;
                if (!odd && box.fmin <= d && d <= box.fmax && i1 <= kvdf[d])
                    return {i1, i2, true, true};
            }
            // A box marked minimal skips both shortcuts below and runs until the searches meet.
            if (needMinimal)
                continue;
            if (gotSnake && ec > heuristicMinimum) {
                if (const std::optional<Split> split = goodSnake(box, ec, true))
                    return *split;
                if (const std::optional<Split> split = goodSnake(box, ec, false))
                    return *split;
            }
            if (ec >= m_maxCost)
                return furthest(box);
        }
    }

    /// A diagonal of the forward (or backward) search far along, with
    /// snakeCount equal elements just behind (ahead of) where it reached.
    std::optional<Split> goodSnake(const Box &box, long ec, bool forward) const
    {
        const long mid = forward ? box.off1 - box.off2 : box.lim1 - box.lim2;
        const long *const reached = forward ? m_forward : m_backward;
        long best = 0;
        Split split;
        for (long d = forward ? box.fmax : box.bmax; d >= (forward ? box.fmin : box.bmin); d -= 2) {
            const long i1 = reached[d], i2 = i1 - d;
            const long along
                = forward ? (i1 - box.off1) + (i2 - box.off2) : (box.lim1 - i1) + (box.lim2 - i2);
            // Progress counts elements passed in both sequences, less the drift from the starting
            // diagonal. It must exceed four times the cost, so at cost 257 a point needs more than
            // 1028.
            const long v = along - std::abs(d - mid);
            if (v > heuristicFactor * ec && v > best && roomForSnake(box, i1, i2, forward)
                && snakeBeside(i1, i2, forward)) {
                best = v;
                // The part the search has already crossed is marked minimal; the part beyond the
                // guess may be cut short again.
                split = {i1, i2, forward, !forward};
            }
        }
        return best > 0 ? std::optional<Split>(split) : std::nullopt;
    }

    static bool roomForSnake(const Box &box, long i1, long i2, bool forward)
    {
        // Also keeps snakeBeside() in bounds, as it reads snakeCount elements back from the point,
        // or ahead of it, without checks of its own.
        if (forward)
            return box.off1 + snakeCount <= i1 && i1 < box.lim1 && box.off2 + snakeCount <= i2
                && i2 < box.lim2;
        return box.off1 < i1 && i1 <= box.lim1 - snakeCount && box.off2 < i2 && i2 <= box.lim2 - snakeCount;
    }

    bool snakeBeside(long i1, long i2, bool forward) const
    {
        for (long k = 0; k < snakeCount; ++k) {
            if (forward ? ha(i1 - 1 - k) != hb(i2 - 1 - k) : ha(i1 + k) != hb(i2 + k))
                return false;
        }
        return true;
    }

    /// The furthest-reaching path of either search, when the search has
    /// cost enough.
    Split furthest(const Box &box) const
    {
        long fbest = -1, fbest1 = -1;
        for (long d = box.fmax; d >= box.fmin; d -= 2) {
            // A path may have run past the box, so the point is pulled back along its diagonal
            // until both positions lie inside.
            long i1 = std::min(m_forward[d], box.lim1);
            long i2 = i1 - d;
            if (box.lim2 < i2) {
                i1 = box.lim2 + d;
                i2 = box.lim2;
            }
            if (fbest < i1 + i2) {
                fbest = i1 + i2;
                fbest1 = i1;
            }
        }
        long bbest = LONG_MAX, bbest1 = LONG_MAX;
        for (long d = box.bmax; d >= box.bmin; d -= 2) {
            long i1 = std::max(box.off1, m_backward[d]);
            long i2 = i1 - d;
            if (i2 < box.off2) {
                i1 = box.off2 + d;
                i2 = box.off2;
            }
            if (i1 + i2 < bbest) {
                bbest = i1 + i2;
                bbest1 = i1;
            }
        }
        // Compares how far each search came from its own corner; on a tie the backward one is
        // used. The second position is recovered as the sum less the first.
        if ((box.lim1 + box.lim2) - bbest < fbest - (box.off1 + box.off2))
            return {fbest1, fbest - fbest1, true, false};
        return {bbest1, bbest - bbest1, false, true};
    }

    Side &m_a, &m_b;
    std::vector<long> m_vectors;
    long *m_forward = nullptr, *m_backward = nullptr;
    long m_maxCost = 0;
};

/// A run of changed elements [start, end) in one side, possibly empty.
struct Group {
    // An empty group is the gap before an unchanged element. Exactly one unchanged element lies
    // between neighbouring groups, so the nth group of one side corresponds to the nth of the
    // other.
    int start = 0, end = 0;
};

Group firstGroup(const Side &side)
{
    Group group;
    while (side.changed(group.end))
        ++group.end;
    return group;
}

bool nextGroup(const Side &side, Group &group)
{
    if (group.end == side.size())
        return false;
    // end stands on the unchanged element that closes the group, so the next group starts just
    // after it. At the end of the side false is returned and the group is left as it was.
    group.start = group.end + 1;
    for (group.end = group.start; side.changed(group.end); ++group.end) { }
    return true;
}

bool previousGroup(const Side &side, Group &group)
{
    if (group.start == 0)
        return false;
    group.end = group.start - 1;
    for (group.start = group.end; side.changed(group.start - 1); --group.start) { }
    return true;
}

bool slideDown(Side &side, Group &group)
{
    // Needs a run that is not empty. It can move when its first element equals the one just after
    // it, because flagging either describes the same change.
    if (group.end >= side.size() || side.values[size_t(group.start)] != side.values[size_t(group.end)])
        return false;
    side.setChanged(group.start++, false);
    side.setChanged(group.end++, true);
    // The moved run may now touch the next one, which is taken in; the group can therefore grow
    // while sliding.
    while (side.changed(group.end))
        ++group.end;
    return true;
}

bool slideUp(Side &side, Group &group)
{
    // The reverse test: the element before the run must equal the run's last one.
    if (group.start <= 0 || side.values[size_t(group.start - 1)] != side.values[size_t(group.end - 1)])
        return false;
    side.setChanged(--group.start, true);
    side.setChanged(--group.end, false);
    while (side.changed(group.start - 1))
        --group.start;
    return true;
}

/// Slides each run of side's changes up and then down as far as the equal
/// elements around it let it, merging runs it meets, and leaves it at its
/// lowest place, or at the lowest where it lines up with a change of the
/// other side.
void compact(Side &side, const Side &other)
{
    Group group = firstGroup(side), otherGroup = firstGroup(other);
    for (;;) {
        if (group.end != group.start) {
            int size = 0, earliestEnd = 0, endMatchingOther = -1;
            // Taking in a neighbour can open up further slides, so both directions are repeated
            // until the size holds. With 1 2 2 3 against 1 2 3, the run goes up to [1, 2), back to
            // [2, 3), and stays there.
            do {
                size = group.end - group.start;
                endMatchingOther = -1;
                // Each slide passes one unchanged element, so the other side's group has to step
                // along to remain the corresponding one.
                while (slideUp(side, group))
                    previousGroup(other, otherGroup);
                earliestEnd = group.end;
                if (otherGroup.end > otherGroup.start)
                    endMatchingOther = group.end;
                while (slideDown(side, group)) {
                    nextGroup(other, otherGroup);
                    if (otherGroup.end > otherGroup.start)
                        endMatchingOther = group.end;
                }
            } while (size != group.end - group.start);
            // The run is now at its lowest place. If it passed a change of the other side on the
            // way down, it goes back up to the nearest such place, and the recorded match
            // guarantees that this loop ends.
            if (group.end != earliestEnd && endMatchingOther != -1) {
                while (otherGroup.end == otherGroup.start) {
                    slideUp(side, group);
                    previousGroup(other, otherGroup);
                }
            }
        }
        if (!nextGroup(side, group))
            break;
        nextGroup(other, otherGroup);
    }
}

} // namespace

std::vector<Hunk> hunks(const Sequence &a, const Sequence &b)
{
    Side from(a), to(b);
    // The common start and end are left out of the search.
    const int common = int(std::min(a.size(), b.size()));
    int head = 0, tail = 0;
    while (head < common && a[size_t(head)] == b[size_t(head)])
        ++head;
    // Limited to what the head left over, so no element is counted in both: for 1 1 1 and 1 1 the
    // head is 2 and the tail 0.
    while (tail < common - head && a[a.size() - 1 - size_t(tail)] == b[b.size() - 1 - size_t(tail)])
        ++tail;
    prune(from, to, head, from.size() - tail - 1);
    prune(to, from, head, to.size() - tail - 1);
    Search(from, to);
    // The second call lines up with the first side's runs in their final places, so swapping the
    // two calls could change the result.
    compact(from, to);
    compact(to, from);

    std::vector<Hunk> found;
    for (int i = 0, j = 0; i < from.size() || j < to.size();) {
        // Unchanged elements pair off one to one, so both positions advance together. For 1 2 3
        // and 1 3 the loop passes the 1s, records {1, 2, 1, 1} for the removed 2, and then passes
        // the 3s.
        if (!from.changed(i) && !to.changed(j)) {
            ++i;
            ++j;
            continue;
        }
        Hunk hunk{i, i, j, j};
        while (from.changed(hunk.end))
            ++hunk.end;
        while (to.changed(hunk.sideEnd))
            ++hunk.sideEnd;
        found.push_back(hunk);
        i = hunk.end;
        j = hunk.sideEnd;
    }
    return found;
}

} // namespace LineDiff
