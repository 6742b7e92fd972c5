#include "store/linemerge.h"

#include "values/linebreak.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace LineMerge {
namespace {

using Sequence = std::vector<int>;

/// Lines as numbers, equal lines the same number, so that comparing two
/// lines costs one integer comparison.
class LineNumbers {
public:
    Sequence of(const QStringList &lines)
    {
        Sequence numbers;
        numbers.reserve(size_t(lines.size()));
        for (const QString &line : lines) {
            auto known = m_numbers.constFind(line);
            if (known == m_numbers.constEnd())
                known = m_numbers.insert(line, int(m_numbers.size()));
            numbers.push_back(known.value());
        }
        return numbers;
    }

private:
    QHash<QString, int> m_numbers;
};

/// A longest common subsequence of two sequences, found by Myers' O(ND)
/// difference algorithm in linear space: for every element of a, the index
/// of the element of b it is matched with, or -1.
class Matcher {
public:
    Matcher(const Sequence &a, const Sequence &b)
        : m_a(a)
        , m_b(b)
        , m_match(a.size(), -1)
    {
        compare(0, int(a.size()), 0, int(b.size()));
    }
    const std::vector<int> &matches() const { return m_match; }

private:
    void compare(int aLo, int aHi, int bLo, int bHi)
    {
        // The common start and end are matched as they are.
        while (aLo < aHi && bLo < bHi && m_a[size_t(aLo)] == m_b[size_t(bLo)])
            m_match[size_t(aLo++)] = bLo++;
        while (aLo < aHi && bLo < bHi && m_a[size_t(aHi - 1)] == m_b[size_t(bHi - 1)])
            m_match[size_t(--aHi)] = --bHi;
        if (aLo == aHi || bLo == bHi)
            return;
        // Split at a point of a shortest edit path and solve both halves.
        int x = 0, y = 0;
        if (!middle(aLo, aHi, bLo, bHi, x, y))
            return;
        compare(aLo, aLo + x, bLo, bLo + y);
        compare(aLo + x, aHi, bLo + y, bHi);
    }

    /// Finds (x, y), relative to the start of the ranges, where the forward
    /// and the backward search of a shortest edit path meet. False when the
    /// ranges have nothing in common.
    bool middle(int aLo, int aHi, int bLo, int bHi, int &x, int &y) const
    {
        const int n = aHi - aLo, m = bHi - bLo;
        const int maxD = (n + m + 1) / 2;
        const int offset = maxD;
        const int length = 2 * maxD + 2;
        std::vector<int> forward(size_t(length), -1), backward(size_t(length), -1);
        forward[size_t(offset + 1)] = 0;
        backward[size_t(offset + 1)] = 0;
        const int delta = n - m;
        const bool front = (delta % 2) != 0;
        // Diagonals that ran off the edit graph are skipped from then on.
        int k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        for (int d = 0; d < maxD; ++d) {
            for (int k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const int i = offset + k1;
                int x1 = (k1 == -d || (k1 != d && forward[size_t(i - 1)] < forward[size_t(i + 1)]))
                    ? forward[size_t(i + 1)]
                    : forward[size_t(i - 1)] + 1;
                int y1 = x1 - k1;
                while (x1 < n && y1 < m && m_a[size_t(aLo + x1)] == m_b[size_t(bLo + y1)]) {
                    ++x1;
                    ++y1;
                }
                forward[size_t(i)] = x1;
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (front) {
                    const int j = offset + delta - k1;
                    if (j >= 0 && j < length && backward[size_t(j)] != -1 && x1 >= n - backward[size_t(j)]) {
                        x = x1;
                        y = y1;
                        return true;
                    }
                }
            }
            for (int k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const int i = offset + k2;
                int x2 = (k2 == -d || (k2 != d && backward[size_t(i - 1)] < backward[size_t(i + 1)]))
                    ? backward[size_t(i + 1)]
                    : backward[size_t(i - 1)] + 1;
                int y2 = x2 - k2;
                while (x2 < n && y2 < m && m_a[size_t(aHi - 1 - x2)] == m_b[size_t(bHi - 1 - y2)]) {
                    ++x2;
                    ++y2;
                }
                backward[size_t(i)] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const int j = offset + delta - k2;
                    if (j >= 0 && j < length && forward[size_t(j)] != -1) {
                        const int x1 = forward[size_t(j)];
                        if (x1 >= n - x2) {
                            x = x1;
                            y = offset + x1 - j;
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    const Sequence &m_a, &m_b;
    std::vector<int> m_match;
};

/// One side's change: base lines [start, end) replaced by the side's lines
/// [sideStart, sideEnd). An empty base range is an insertion before start.
struct Hunk {
    int start, end;
    int sideStart, sideEnd;
    bool ours;
    bool insertion() const { return start == end; }
};

/// The changes that lead from base to a side, in base order, from the
/// matches of base's lines in the side.
std::vector<Hunk> hunks(const std::vector<int> &match, int sideSize, bool ours)
{
    std::vector<Hunk> found;
    int i = 0, j = 0;
    const int n = int(match.size());
    for (int at = 0; at <= n; ++at) {
        if (at < n && match[size_t(at)] < 0)
            continue;
        const int sideAt = at < n ? match[size_t(at)] : sideSize;
        if (at > i || sideAt > j)
            found.push_back({i, at, j, sideAt, ours});
        i = at + 1;
        j = sideAt + 1;
    }
    return found;
}

/// Hunks of both sides that overlap each other, and the base lines they
/// cover.
struct Cluster {
    int start = 0, end = 0;
    bool endsWithInsertion = false;
    std::vector<Hunk> members;

    /// A hunk starting inside the cluster, or inserting where the cluster
    /// inserts, overlaps it; one that starts at its end follows it.
    bool overlaps(const Hunk &hunk) const
    {
        return hunk.start < end || (hunk.start == end && hunk.insertion() && endsWithInsertion);
    }
    void add(const Hunk &hunk)
    {
        if (members.empty())
            start = hunk.start;
        if (hunk.end > end || members.empty()) {
            end = hunk.end;
            endsWithInsertion = hunk.insertion();
        } else if (hunk.insertion() && hunk.start == end) {
            endsWithInsertion = true;
        }
        members.push_back(hunk);
    }
};

struct Sides {
    const QStringList &base, &theirs, &ours;
};

/// The cluster's base lines as one side changed them.
QStringList sideOf(const Cluster &cluster, bool ours, const Sides &sides)
{
    QStringList result;
    int at = cluster.start;
    for (const Hunk &hunk : cluster.members) {
        if (hunk.ours != ours)
            continue;
        result += sides.base.mid(at, hunk.start - at);
        result += (ours ? sides.ours : sides.theirs).mid(hunk.sideStart, hunk.sideEnd - hunk.sideStart);
        at = hunk.end;
    }
    result += sides.base.mid(at, cluster.end - at);
    return result;
}

} // namespace

QStringList lines(const QString &text)
{
    return text.split(LineBreak);
}

int distance(const QString &a, const QString &b)
{
    LineNumbers numbers;
    const Sequence from = numbers.of(lines(a));
    const Sequence to = numbers.of(lines(b));
    const Matcher matcher(from, to);
    const std::vector<int> &match = matcher.matches();
    const auto kept = std::count_if(match.begin(), match.end(), [](int j) { return j >= 0; });
    return int(from.size() + to.size() - 2 * size_t(kept));
}

Result mergeWithoutBase(const QString &theirs, const QString &ours)
{
    const QStringList theirLines = lines(theirs), ourLines = lines(ours);
    LineNumbers numbers;
    const Sequence ourNumbers = numbers.of(ourLines);
    const std::vector<int> match = Matcher(ourNumbers, numbers.of(theirLines)).matches();
    // Between two common lines: ours, then theirs.
    QStringList merged;
    int j = 0;
    for (int i = 0; i <= int(match.size()); ++i) {
        if (i < int(match.size()) && match[size_t(i)] < 0) {
            merged << ourLines[i];
            continue;
        }
        const int upTo = i < int(match.size()) ? match[size_t(i)] : int(theirLines.size());
        merged += theirLines.mid(j, upTo - j);
        if (i < int(match.size()))
            merged << ourLines[i];
        j = upTo + 1;
    }
    return {merged.join(LineBreak)};
}

Result merge(const QString &base, const QString &theirs, const QString &ours)
{
    const Sides sides{lines(base), lines(theirs), lines(ours)};
    LineNumbers numbers;
    const Sequence baseNumbers = numbers.of(sides.base);
    std::vector<Hunk> all
        = hunks(Matcher(baseNumbers, numbers.of(sides.theirs)).matches(), int(sides.theirs.size()), false);
    const std::vector<Hunk> ourHunks
        = hunks(Matcher(baseNumbers, numbers.of(sides.ours)).matches(), int(sides.ours.size()), true);
    all.insert(all.end(), ourHunks.begin(), ourHunks.end());
    // In base order; at one place an insertion comes before a replacement.
    std::stable_sort(all.begin(), all.end(), [](const Hunk &a, const Hunk &b) {
        return a.start != b.start ? a.start < b.start : a.insertion() && !b.insertion();
    });

    Result result;
    QStringList merged;
    int at = 0;
    for (size_t next = 0; next < all.size();) {
        Cluster cluster;
        cluster.add(all[next++]);
        while (next < all.size() && cluster.overlaps(all[next]))
            cluster.add(all[next++]);
        merged += sides.base.mid(at, cluster.start - at);
        const QStringList mine = sideOf(cluster, true, sides);
        if (cluster.members.size() > 1 && mine != sideOf(cluster, false, sides))
            result.clean = false;
        // One side's change, both sides' same change, or ours where they differ.
        const bool onlyTheirs = std::none_of(
            cluster.members.begin(), cluster.members.end(), [](const Hunk &hunk) { return hunk.ours; });
        merged += onlyTheirs ? sideOf(cluster, false, sides) : mine;
        at = cluster.end;
    }
    merged += sides.base.mid(at);
    result.text = merged.join(LineBreak);
    return result;
}

} // namespace LineMerge
