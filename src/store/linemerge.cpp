#include "store/linemerge.h"

#include "store/linediff.h"
#include "values/linebreak.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace LineMerge {
namespace {

using LineDiff::Hunk;
using LineDiff::Sequence;

/// Units (lines or words) as numbers, equal units the same number, so that
/// comparing two costs one integer comparison.
class Numbering {
public:
    Sequence of(const QStringList &units)
    {
        Sequence numbers;
        numbers.reserve(size_t(units.size()));
        for (const QString &unit : units) {
            auto known = m_numbers.constFind(unit);
            if (known == m_numbers.constEnd())
                known = m_numbers.insert(unit, int(m_numbers.size()));
            numbers.push_back(known.value());
        }
        return numbers;
    }

private:
    QHash<QString, int> m_numbers;
};

/// A stretch of the merge: base units [i0, i0 + chg0) became ours
/// [i1, i1 + chg1) and theirs [i2, i2 + chg2). Changed by one side only, or
/// by both, where they touch or overlap.
struct Stretch {
    enum Side { Both, Ours, Theirs } side;
    int i0, chg0, i1, chg1, i2, chg2;
};

/// Adds a stretch, joining it to the last one where the two touch or
/// overlap on either side.
void append(std::vector<Stretch> &stretches, const Stretch &next)
{
    if (!stretches.empty()) {
        Stretch &last = stretches.back();
        if (next.i1 <= last.i1 + last.chg1 || next.i2 <= last.i2 + last.chg2) {
            if (next.side != last.side)
                last.side = Stretch::Both;
            last.chg0 = next.i0 + next.chg0 - last.i0;
            last.chg1 = next.i1 + next.chg1 - last.i1;
            last.chg2 = next.i2 + next.chg2 - last.i2;
            return;
        }
    }
    stretches.push_back(next);
}

/// The stretch both sides changed, from the first changes of each that
/// overlap or touch.
Stretch bothChanged(const Hunk &ours, const Hunk &theirs)
{
    const int off = ours.start - theirs.start;
    const int ffo = off + (ours.end - ours.start) - (theirs.end - theirs.start);
    Stretch s{Stretch::Both, ours.start, 0, ours.sideStart, 0, theirs.sideStart, 0};
    if (off > 0) {
        s.i0 -= off;
        s.i1 -= off;
    } else {
        s.i2 += off;
    }
    s.chg0 = ours.end - s.i0;
    s.chg1 = ours.sideEnd - s.i1;
    s.chg2 = theirs.sideEnd - s.i2;
    if (ffo < 0) {
        s.chg0 -= ffo;
        s.chg1 -= ffo;
    } else {
        s.chg2 += ffo;
    }
    return s;
}

Stretch oursOnly(const Hunk &ours, int theirOffset)
{
    return {Stretch::Ours, ours.start, ours.end - ours.start, ours.sideStart, ours.sideEnd - ours.sideStart,
        ours.start + theirOffset, ours.end - ours.start};
}

Stretch theirsOnly(const Hunk &theirs, int ourOffset)
{
    return {Stretch::Theirs, theirs.start, theirs.end - theirs.start, theirs.start + ourOffset,
        theirs.end - theirs.start, theirs.sideStart, theirs.sideEnd - theirs.sideStart};
}

bool sameChange(const Hunk &a, const Hunk &b, const Sequence &ours, const Sequence &theirs)
{
    return a.start == b.start && a.end == b.end && a.sideEnd - a.sideStart == b.sideEnd - b.sideStart
        && std::equal(ours.begin() + a.sideStart, ours.begin() + a.sideEnd, theirs.begin() + b.sideStart);
}

/// The two sides' changes in stretches, as git's merge groups them: the
/// same change on both sides is no stretch; changes that overlap or touch
/// are one.
std::vector<Stretch> stretches(const Sequence &base, const Sequence &ours, const Sequence &theirs)
{
    const std::vector<Hunk> mine = LineDiff::hunks(base, ours);
    const std::vector<Hunk> other = LineDiff::hunks(base, theirs);
    std::vector<Stretch> found;
    auto a = mine.begin(), b = other.begin();
    while (a != mine.end() && b != other.end()) {
        if (a->end < b->start) {
            append(found, oursOnly(*a, b->sideStart - b->start));
            ++a;
            continue;
        }
        if (b->end < a->start) {
            append(found, theirsOnly(*b, a->sideStart - a->start));
            ++b;
            continue;
        }
        if (!sameChange(*a, *b, ours, theirs))
            append(found, bothChanged(*a, *b));
        const int endA = a->end, endB = b->end;
        if (endA >= endB)
            ++b;
        if (endB >= endA)
            ++a;
    }
    for (; a != mine.end(); ++a)
        append(found, oursOnly(*a, int(theirs.size()) - int(base.size())));
    for (; b != other.end(); ++b)
        append(found, theirsOnly(*b, int(ours.size()) - int(base.size())));
    return found;
}

/// The three versions of a stretch both sides changed differently.
struct Versions {
    QStringList base, ours, theirs;
};

/// What a stretch both sides changed differently becomes.
using Resolve = std::function<QStringList(const Versions &)>;

/// Three-way merge of units: the stretches one side changed are that side's,
/// the same change on both sides is taken once, and resolve says what the
/// rest become.
QStringList mergeUnits(
    const QStringList &base, const QStringList &theirs, const QStringList &ours, const Resolve &resolve)
{
    Numbering numbers;
    const Sequence baseNumbers = numbers.of(base);
    const Sequence ourNumbers = numbers.of(ours);
    QStringList merged;
    int at = 0;
    for (const Stretch &s : stretches(baseNumbers, ourNumbers, numbers.of(theirs))) {
        merged += ours.mid(at, s.i1 - at);
        const QStringList mine = ours.mid(s.i1, s.chg1), other = theirs.mid(s.i2, s.chg2);
        if (s.side == Stretch::Ours || mine == other)
            merged += mine;
        else if (s.side == Stretch::Theirs)
            merged += other;
        else
            merged += resolve({base.mid(s.i0, s.chg0), mine, other});
        at = s.i1 + s.chg1;
    }
    merged += ours.mid(at);
    return merged;
}

/// Words and the runs of blanks between them, in order.
QStringList words(const QString &line)
{
    QStringList units;
    for (qsizetype at = 0; at < line.size();) {
        const bool blank = line[at].isSpace();
        qsizetype end = at + 1;
        while (end < line.size() && line[end].isSpace() == blank)
            ++end;
        units << line.mid(at, end - at);
        at = end;
    }
    return units;
}

/// How often each word (not blank) occurs in units.
QHash<QString, int> wordCounts(const QStringList &units)
{
    QHash<QString, int> counts;
    for (const QString &unit : units) {
        if (!unit.front().isSpace())
            ++counts[unit];
    }
    return counts;
}

/// Whether merged holds each word at least as often as all three versions
/// do: a word all three hold is never lost where two changes meet inside a
/// run of equal words.
bool keepsCommonWords(const QStringList &merged, const Versions &versions)
{
    const QHash<QString, int> have = wordCounts(merged), base = wordCounts(versions.base);
    const QHash<QString, int> ours = wordCounts(versions.ours), theirs = wordCounts(versions.theirs);
    for (auto word = base.begin(); word != base.end(); ++word) {
        const int all = std::min({word.value(), ours.value(word.key()), theirs.value(word.key())});
        if (have.value(word.key()) < all)
            return false;
    }
    return true;
}

/// Whether ours and then theirs, both inserted at one place, stay apart:
/// a blank where they meet.
bool blankBetween(const QStringList &ours, const QStringList &theirs)
{
    return ours.isEmpty() || theirs.isEmpty() || ours.last().front().isSpace()
        || theirs.front().front().isSpace();
}

/// One line both sides changed, merged word by word: where both insert
/// words at one place, ours and then theirs if a blank keeps them apart;
/// nothing where the two change the same words differently.
std::optional<QString> mergeWords(const QString &base, const QString &theirs, const QString &ours)
{
    const Versions split{words(base), words(ours), words(theirs)};
    bool collided = false;
    const QStringList merged = mergeUnits(split.base, split.theirs, split.ours, [&](const Versions &v) {
        collided = collided || !v.base.isEmpty() || !blankBetween(v.ours, v.theirs);
        return v.ours + v.theirs;
    });
    if (collided || !keepsCommonWords(merged, split))
        return std::nullopt;
    return merged.join(QString());
}

/// Lines both sides changed into the same number of lines, merged line by
/// line, word by word; nothing where words collide in any of them.
std::optional<QStringList> mergeLinesByWords(const Versions &v)
{
    if (v.ours.size() != v.base.size() || v.theirs.size() != v.base.size())
        return std::nullopt;
    QStringList merged;
    for (qsizetype i = 0; i < v.base.size(); ++i) {
        const std::optional<QString> line = mergeWords(v.base[i], v.theirs[i], v.ours[i]);
        if (!line)
            return std::nullopt;
        merged << *line;
    }
    return merged;
}

/// Both versions of a stretch, ours first, the lines both begin or end with
/// once.
QStringList bothVersions(const QStringList &ours, const QStringList &theirs)
{
    const qsizetype shorter = std::min(ours.size(), theirs.size());
    qsizetype head = 0, tail = 0;
    while (head < shorter && ours[head] == theirs[head])
        ++head;
    while (tail < shorter - head && ours[ours.size() - 1 - tail] == theirs[theirs.size() - 1 - tail])
        ++tail;
    return ours.first(ours.size() - tail) + theirs.mid(head, theirs.size() - head - tail) + ours.last(tail);
}

/// The three-way merge; where words collide, both versions of the stretch
/// or ours alone.
Result mergeLines(const QString &base, const QString &theirs, const QString &ours, bool keepBoth)
{
    Result result;
    const QStringList merged = mergeUnits(lines(base), lines(theirs), lines(ours), [&](const Versions &v) {
        // Both inserted lines here, or wrote into lines that were empty.
        if (std::all_of(v.base.begin(), v.base.end(), [](const QString &line) { return line.isEmpty(); }))
            return bothVersions(v.ours, v.theirs);
        if (const std::optional<QStringList> byWords = mergeLinesByWords(v))
            return *byWords;
        ++result.bothKept;
        return keepBoth ? bothVersions(v.ours, v.theirs) : v.ours;
    });
    result.text = merged.join(LineBreak);
    result.clean = result.bothKept == 0;
    return result;
}

} // namespace

QStringList lines(const QString &text)
{
    return text.split(LineBreak);
}

int distance(const QString &a, const QString &b)
{
    Numbering numbers;
    const Sequence from = numbers.of(lines(a));
    int count = 0;
    for (const Hunk &hunk : LineDiff::hunks(from, numbers.of(lines(b))))
        count += (hunk.end - hunk.start) + (hunk.sideEnd - hunk.sideStart);
    return count;
}

std::pair<qsizetype, qsizetype> linesChanged(const QString &before, const QString &after)
{
    const QStringList a = lines(before), b = lines(after);
    qsizetype first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first])
        ++first;
    qsizetype fromEnd = 0;
    while (fromEnd < a.size() - first && fromEnd < b.size() - first
        && a[a.size() - 1 - fromEnd] == b[b.size() - 1 - fromEnd])
        ++fromEnd;
    return {first + 1, qMax(first + 1, b.size() - fromEnd)};
}

ComparedLines compare(const QString &from, const QString &to)
{
    // An empty text has no lines, not one empty line.
    const QStringList a = from.isEmpty() ? QStringList() : lines(from);
    const QStringList b = to.isEmpty() ? QStringList() : lines(to);
    Numbering numbers;
    const Sequence aNumbers = numbers.of(a);
    ComparedLines compared;
    int i = 0;
    int j = 0;
    for (const Hunk &hunk : LineDiff::hunks(aNumbers, numbers.of(b))) {
        for (; i < hunk.start; ++i, ++j)
            compared.append({ComparedLine::Same, b[j]});
        for (; i < hunk.end; ++i)
            compared.append({ComparedLine::Removed, a[i]});
        for (; j < hunk.sideEnd; ++j)
            compared.append({ComparedLine::Added, b[j]});
    }
    for (; j < b.size(); ++j)
        compared.append({ComparedLine::Same, b[j]});
    return compared;
}

Result merge(const QString &base, const QString &theirs, const QString &ours)
{
    return mergeLines(base, theirs, ours, true);
}

Result mergeKeepingOurs(const QString &base, const QString &theirs, const QString &ours)
{
    return mergeLines(base, theirs, ours, false);
}

Result mergeWithoutBase(const QString &theirs, const QString &ours)
{
    // An empty text holds one empty line, which is not worth keeping.
    if (theirs.isEmpty() || ours.isEmpty())
        return {ours.isEmpty() ? theirs : ours};
    const QStringList theirLines = lines(theirs), ourLines = lines(ours);
    Numbering numbers;
    const Sequence ourNumbers = numbers.of(ourLines);
    // Lines both hold once; between them ours, then theirs.
    QStringList merged;
    int at = 0;
    for (const Hunk &hunk : LineDiff::hunks(ourNumbers, numbers.of(theirLines))) {
        merged += ourLines.mid(at, hunk.end - at);
        merged += theirLines.mid(hunk.sideStart, hunk.sideEnd - hunk.sideStart);
        at = hunk.end;
    }
    merged += ourLines.mid(at);
    return {merged.join(LineBreak)};
}

} // namespace LineMerge
