#include "store/linemerge.h"

#include "store/linediff.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lines written one per character, "|" standing for CR LF, to keep the table
// readable: "a|b" is "a\r\nb".
QString text(const char *shorthand)
{
    // Every "|" is replaced, so a row that needs a real "|", or a CR or LF alone, has to spell out
    // its string instead.
    return QString::fromLatin1(shorthand).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

// A few lines, some sharing words, a blank one among them: random texts
// from them are full of runs of equal and blank lines.
const QStringList alphabet{QString(), QStringLiteral("buy milk"), QStringLiteral("eggs"),
    QStringLiteral("buy eggs"), QStringLiteral("milk")};

QStringList randomLines(QRandomGenerator &random)
{
    QStringList lines;
    const int count = 1 + int(random.bounded(8));
    for (int i = 0; i < count; ++i)
        lines << alphabet[random.bounded(int(alphabet.size()))];
    return lines;
}

// base with some lines removed, replaced or inserted.
QStringList edited(const QStringList &base, QRandomGenerator &random)
{
    QStringList lines;
    for (qsizetype i = 0; i <= base.size(); ++i) {
        if (random.bounded(5) == 0)
            lines << alphabet[random.bounded(int(alphabet.size()))];
        if (i == base.size())
            break;
        switch (random.bounded(6)) {
        case 0: break;
        case 1: lines << alphabet[random.bounded(int(alphabet.size()))]; break;
        default: lines << base[i];
        }
    }
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

// lines mostly rewritten, in blocks of 30 some of which are left alone:
// lines removed, lines of their own (named by mark) added, lines swapped
// for others of the text (which, unlike lines found nowhere else, the
// search for the changes has to weigh).
QStringList rewritten(const QStringList &lines, QRandomGenerator &random, char mark)
{
    QStringList result;
    bool alone = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % 30 == 0)
            alone = random.bounded(4) == 0;
        const quint32 what = alone ? 0 : random.bounded(5);
        if (what == 0 || what == 3)
            result << lines[i];
        else if (what == 2)
            result << lines[random.bounded(int(lines.size()))];
        if (what == 3)
            result << QStringLiteral("%1%2").arg(QLatin1Char(mark)).arg(i);
        else if (what == 4)
            result << lines[random.bounded(int(lines.size()))];
    }
    return result;
}

// How often each word occurs in lines.
QHash<QString, int> wordCounts(const QStringList &lines)
{
    QHash<QString, int> counts;
    for (const QString &line : lines) {
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ++counts[word];
    }
    return counts;
}

// The words a side added (more of them than in the base) that merged lacks.
QStringList wordsLost(const QStringList &base, const QStringList &side, const QStringList &merged)
{
    const QHash<QString, int> before = wordCounts(base), after = wordCounts(side), kept = wordCounts(merged);
    QStringList lost;
    for (auto word = after.begin(); word != after.end(); ++word) {
        if (kept.value(word.key()) < word.value() - before.value(word.key()))
            lost << word.key();
    }
    return lost;
}

// Whether part's lines occur in whole in their order (an empty text, one
// empty line, is in any).
bool within(const QStringList &part, const QStringList &whole)
{
    if (part == QStringList{QString()})
        return true;
    qsizetype at = 0;
    for (const QString &line : whole) {
        if (at < part.size() && part[at] == line)
            ++at;
    }
    return at == part.size();
}

// Runs git merge-file on files in folder: its exit status (the number of
// conflicts) and the merged text. Every line of the files ends in CR LF, as
// git expects a line to end, so that a last line is no different from the
// others; git's text has the last one taken off again.
struct GitMerge {
    int conflicts = -1;
    QString text;
};

void writeLines(const QTemporaryDir &folder, const QString &name, const QStringList &lines)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

struct GitRun {
    int exitCode = -1;
    QByteArray output;
};

GitRun runGit(const QTemporaryDir &folder, const QStringList &arguments)
{
    QProcess git;
    // No configuration of the machine or the user (a merge.conflictStyle of
    // diff3 would turn off the refining of conflicts) reaches git.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    environment.insert(QStringLiteral("GIT_CONFIG_GLOBAL"), QStringLiteral("/dev/null"));
    environment.insert(QStringLiteral("HOME"), folder.path());
    git.setProcessEnvironment(environment);
    git.setWorkingDirectory(folder.path());
    git.start(QStringLiteral("git"), arguments);
    if (!git.waitForFinished(20000) || git.exitStatus() != QProcess::NormalExit)
        return {};
    return {git.exitCode(), git.readAllStandardOutput()};
}

GitMerge gitMergeFile(
    const QTemporaryDir &folder, const QStringList &base, const QStringList &theirs, const QStringList &ours)
{
    writeLines(folder, QStringLiteral("base"), base);
    writeLines(folder, QStringLiteral("theirs"), theirs);
    writeLines(folder, QStringLiteral("ours"), ours);
    const GitRun git = runGit(folder,
        {QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("ours"), QStringLiteral("base"),
            QStringLiteral("theirs")});
    QString text = QString::fromUtf8(git.output);
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return {git.exitCode, text};
}

// The changes git diff finds from a to b with the diff its merges use
// (Myers', no indent heuristic), read from its hunk headers,
// "@@ -start,count +start,count @@", where a count of 0 puts start before
// the place and a missing count is 1.
std::optional<std::vector<LineDiff::Hunk>> gitDiff(
    const QTemporaryDir &folder, const QStringList &a, const QStringList &b)
{
    writeLines(folder, QStringLiteral("a"), a);
    writeLines(folder, QStringLiteral("b"), b);
    const GitRun git = runGit(folder,
        {QStringLiteral("diff"), QStringLiteral("--no-index"), QStringLiteral("--no-color"),
            QStringLiteral("-U0"), QStringLiteral("--no-indent-heuristic"),
            QStringLiteral("--diff-algorithm=myers"), QStringLiteral("a"), QStringLiteral("b")});
    if (git.exitCode != 0 && git.exitCode != 1)
        return std::nullopt;
    static const QRegularExpression header(
        QStringLiteral("^@@ -(\\d+)(?:,(\\d+))? \\+(\\d+)(?:,(\\d+))? @@"));
    std::vector<LineDiff::Hunk> hunks;
    for (const QByteArray &line : git.output.split('\n')) {
        const QRegularExpressionMatch match = header.match(QString::fromLatin1(line));
        if (!match.hasMatch())
            continue;
        auto range = [&](int at) {
            const int start = match.captured(at).toInt();
            const int count = match.captured(at + 1).isEmpty() ? 1 : match.captured(at + 1).toInt();
            const int from = count == 0 ? start : start - 1;
            return std::pair{from, from + count};
        };
        const auto [start, end] = range(1);
        const auto [sideStart, sideEnd] = range(3);
        hunks.push_back({start, end, sideStart, sideEnd});
    }
    return hunks;
}

// The lines of a and b as numbers, as the merge numbers them.
std::pair<LineDiff::Sequence, LineDiff::Sequence> numbered(const QStringList &a, const QStringList &b)
{
    QHash<QString, int> numbers;
    auto of = [&](const QStringList &lines) {
        LineDiff::Sequence sequence;
        for (const QString &line : lines) {
            if (!numbers.contains(line))
                numbers.insert(line, int(numbers.size()));
            sequence.push_back(numbers.value(line));
        }
        return sequence;
    };
    LineDiff::Sequence first = of(a);
    return {first, of(b)};
}

QString shown(const std::vector<LineDiff::Hunk> &hunks)
{
    QStringList parts;
    for (const LineDiff::Hunk &hunk : hunks)
        parts << QStringLiteral("%1-%2>%3-%4")
                     .arg(hunk.start)
                     .arg(hunk.end)
                     .arg(hunk.sideStart)
                     .arg(hunk.sideEnd);
    return parts.join(QLatin1Char(' '));
}

// Where LineDiff's changes from a to b differ from git's: empty where
// they agree.
QString diffFault(const QTemporaryDir &folder, const QStringList &a, const QStringList &b)
{
    const std::optional<std::vector<LineDiff::Hunk>> git = gitDiff(folder, a, b);
    if (!git)
        return QStringLiteral("git diff failed");
    const auto [from, to] = numbered(a, b);
    const std::vector<LineDiff::Hunk> ours = LineDiff::hunks(from, to);
    if (shown(ours) == shown(*git))
        return QString();
    return QStringLiteral("ours %1; git %2").arg(shown(ours), shown(*git)).left(3000);
}

QString joined(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// One triple merged here and by git, and how the two compare: fault empty
// where this merge passes. Where git merges cleanly, the text must be git's.
// Where git reports a conflict, this merge keeps both sides' lines or
// merges them word by word, so lines may differ from either side's; what
// must hold is that every word a side added (more of it than the base has)
// is in the result. Without the base, both sides' lines are kept in order.
struct Check {
    bool gitClean = false;
    QString fault;
};

Check againstGit(
    const QTemporaryDir &folder, const QStringList &base, const QStringList &theirs, const QStringList &ours)
{
    const GitMerge git = gitMergeFile(folder, base, theirs, ours);
    if (git.conflicts < 0 || git.conflicts >= 128)
        return {false, QStringLiteral("git merge-file failed")};
    const LineMerge::Result result = LineMerge::merge(joined(base), joined(theirs), joined(ours));
    const QStringList merged = LineMerge::lines(result.text);
    const QString triple = QStringLiteral("base %1, theirs %2, ours %3 gave %4")
                               .arg(base.join(QLatin1Char('|')), theirs.join(QLatin1Char('|')),
                                   ours.join(QLatin1Char('|')), merged.join(QLatin1Char('|')));
    const QStringList kept = LineMerge::lines(LineMerge::mergeWithoutBase(joined(theirs), joined(ours)).text);
    if (!within(theirs, kept) || !within(ours, kept))
        return {git.conflicts == 0, triple + QStringLiteral("; without base ") + kept.join(QLatin1Char('|'))};
    if (git.conflicts == 0) {
        if (!result.clean || result.text != git.text)
            return {
                true, triple + QStringLiteral("; git ") + LineMerge::lines(git.text).join(QLatin1Char('|'))};
        return {true, QString()};
    }
    const QStringList lost = wordsLost(base, theirs, merged) + wordsLost(base, ours, merged);
    if (!lost.isEmpty())
        return {false, triple + QStringLiteral("; lost ") + lost.join(QLatin1Char(' '))};
    return {false, QString()};
}

} // namespace

class LineMergeTest : public QObject {
    Q_OBJECT
private slots:
    void splitsAtCrLfOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Empty text is one empty line, not an empty list.
        QTest::newRow("empty") << QString() << QStringList{QString()};
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        // The break separates lines rather than ending them, so a final CR LF leaves an empty last
        // line.
        QTest::newRow("ends with crlf") << QStringLiteral("a\r\n") << QStringList{"a", ""};
        QTest::newRow("lone cr and lf stay") << QStringLiteral("a\rb\nc\r\nd") << QStringList{"a\rb\nc", "d"};
        QTest::newRow("lf cr is no break") << QStringLiteral("a\n\rb") << QStringList{"a\n\rb"};
        // The first CR is followed by another CR, so it belongs to the line; only the second one
        // pairs with the LF.
        QTest::newRow("cr before a pair") << QStringLiteral("a\r\r\nb") << QStringList{"a\r", "b"};
    }
    void splitsAtCrLfOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(LineMerge::lines(text), lines);
        // Joining must give back the exact input, which proves that the split drops or changes no
        // character.
        QCOMPARE(LineMerge::lines(text).join(QStringLiteral("\r\n")), text);
    }

    void merges_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<int>("bothKept");
        QTest::newRow("nothing changed") << text("a|b") << text("a|b") << text("a|b") << text("a|b") << 0;
        QTest::newRow("theirs only") << text("a|b|c") << text("a|B|c") << text("a|b|c") << text("a|B|c") << 0;
        QTest::newRow("ours only") << text("a|b|c") << text("a|b|c") << text("a|b|C") << text("a|b|C") << 0;
        QTest::newRow("far apart") << text("a|b|c|d|e") << text("A|b|c|d|e") << text("a|b|c|d|E")
                                   << text("A|b|c|d|E") << 0;
        QTest::newRow("next lines") << text("a|b|c") << text("A|b|c") << text("a|B|c") << text("A|B|c") << 0;
        QTest::newRow("both append") << text("a") << text("a|t") << text("a|o") << text("a|o|t") << 0;
        QTest::newRow("one appends, one edits first")
            << text("a|b") << text("a|b|t") << text("A|b") << text("A|b|t") << 0;
        QTest::newRow("insertions at two places")
            << text("a|b|c") << text("t|a|b|c") << text("a|b|c|o") << text("t|a|b|c|o") << 0;
        QTest::newRow("same change agrees")
            << text("a|b|c") << text("a|X|c") << text("a|X|c") << text("a|X|c") << 0;
        QTest::newRow("same insertion agrees")
            << text("a|c") << text("a|b|c") << text("a|b|c") << text("a|b|c") << 0;
        QTest::newRow("same line two ways")
            << text("a|b|c") << text("a|T|c") << text("a|O|c") << text("a|O|T|c") << 1;
        QTest::newRow("edit and removal of one line")
            << text("a|b|c") << text("a|c") << text("a|B|c") << text("a|B|c") << 1;
        QTest::newRow("removed on both sides")
            << text("a|b|c") << text("a|c") << text("a|c") << text("a|c") << 0;
        QTest::newRow("insertion inside their replacement")
            << text("a|b|c|d") << text("a|X|d") << text("a|b|o|c|d") << text("a|b|o|c|X|d") << 1;
        QTest::newRow("insertion before their replacement")
            << text("a|b|c") << text("a|B|c") << text("o|a|b|c") << text("o|a|B|c") << 0;
        QTest::newRow("overlap keeps the rest of theirs")
            << text("a|b|c|d|e") << text("T|b|X|d|e") << text("a|b|Y|d|e") << text("T|b|Y|X|d|e") << 1;
        QTest::newRow("everything theirs")
            << text("a|b") << text("x|y|z") << text("a|b") << text("x|y|z") << 0;
        QTest::newRow("emptied on one side") << text("a|b") << QString() << text("a|b") << QString() << 0;
        // A line all three hold stays where one side removes one of two
        // equal lines and the other replaces the line beside them.
        QTest::newRow("repeated line beside a replacement")
            << text("buy milk|buy milk|eggs") << text("bread|buy milk|eggs") << text("buy milk|eggs")
            << text("bread|buy milk|eggs") << 1;
        QTest::newRow("blank line removed on both, a line added on one")
            << text("a||b") << text("a|c|b") << text("a|b") << text("a|c|b") << 0;
        QTest::newRow("one of two blank lines removed on both, a line added on one")
            << text("a|||b") << text("a|c||b") << text("a||b") << text("a|c||b") << 0;
        QTest::newRow("one of two last blank lines removed on both, a line added on one")
            << text("a||") << text("a|") << text("a|c|") << text("a|c|") << 0;
        QTest::newRow("both write into an empty last line")
            << text("a|") << text("a|t") << text("a|o") << text("a|o|t") << 0;
        QTest::newRow("words of one line")
            << text("buy milk and eggs") << text("buy oat milk and eggs") << text("buy milk and brown eggs")
            << text("buy oat milk and brown eggs") << 0;
        QTest::newRow("both insert words at one place")
            << text("buy milk") << text("buy soy milk") << text("buy oat milk") << text("buy oat soy milk")
            << 0;
        QTest::newRow("same word two ways") << text("a|buy milk|c") << text("a|buy cream|c")
                                            << text("a|buy juice|c") << text("a|buy juice|buy cream|c") << 1;
        QTest::newRow("words glued where both insert")
            << text("buy") << text("buyer") << text("buys") << text("buys|buyer") << 1;
        QTest::newRow("a word all three hold")
            << text("x x y") << text("z x y") << text("x y") << text("x y|z x y") << 1;
        QTest::newRow("from nothing, both") << QString() << text("t") << text("o") << text("o|t") << 0;
    }
    void merges()
    {
        QFETCH(QString, base);
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        QFETCH(QString, merged);
        QFETCH(int, bothKept);
        const LineMerge::Result result = LineMerge::merge(base, theirs, ours);
        QCOMPARE(result.text, merged);
        QCOMPARE(result.bothKept, bothKept);
        QCOMPARE(result.clean, bothKept == 0);
    }

    // Where both versions of a stretch would be kept, ours alone is; the
    // rest of theirs still comes in.
    void mergesKeepingOurs()
    {
        const LineMerge::Result result
            = LineMerge::mergeKeepingOurs(text("a|b|c|d|e"), text("T|b|X|d|e"), text("a|b|Y|d|e"));
        QCOMPARE(result.text, text("T|b|Y|d|e"));
        QCOMPARE(result.bothKept, 1);
        const LineMerge::Result words = LineMerge::mergeKeepingOurs(
            text("buy milk and eggs|c"), text("buy oat milk and eggs|c"), text("buy milk and brown eggs|C"));
        QCOMPARE(words.text, text("buy oat milk and brown eggs|C"));
        QVERIFY(words.clean);
    }

    void mergesWithoutBase_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("merged");
        QTest::newRow("equal") << text("a|b") << text("a|b") << text("a|b");
        QTest::newRow("a line more on one side") << text("a|t|b") << text("a|b") << text("a|t|b");
        QTest::newRow("both append") << text("a|t") << text("a|o") << text("a|o|t");
        QTest::newRow("a line each side changed")
            << text("a|B|c|d") << text("a|b|c|D") << text("a|b|B|c|D|d");
        QTest::newRow("repeated lines once") << text("a|a|t") << text("a|a") << text("a|a|t");
        QTest::newRow("nothing on one side") << QString() << text("o|p") << text("o|p");
        QTest::newRow("nothing on the other") << text("t") << QString() << text("t");
    }
    void mergesWithoutBase()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        QFETCH(QString, merged);
        const LineMerge::Result result = LineMerge::mergeWithoutBase(theirs, ours);
        QCOMPARE(result.text, merged);
        QVERIFY(result.clean);
        QCOMPARE(result.bothKept, 0);
    }

    void countsTheLinesAChangeTouches_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("equal") << text("a|b") << text("a|b") << 0;
        // A changed line counts as one removed and one added, hence 2.
        QTest::newRow("one line changed") << text("a|b|c") << text("a|X|c") << 2;
        QTest::newRow("one line added") << text("a|c") << text("a|b|c") << 1;
        QTest::newRow("all different") << text("a|b") << text("c|d|e") << 5;
        // One line, "a\nb", goes and two, "a" and "b", come: 1 + 2 = 3.
        QTest::newRow("lone lf is inside a line") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb") << 3;
    }
    void countsTheLinesAChangeTouches()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(LineMerge::distance(a, b), distance);
        QCOMPARE(LineMerge::distance(b, a), distance);
    }

    // A lone CR or LF is part of its line: a change to it is a change of
    // that line, and the merged text keeps it byte for byte.
    void loneBreaksStayInTheirLines()
    {
        const QString base = QStringLiteral("one\rtwo\r\nthree\nfour\r\nfive");
        const QString theirs = QStringLiteral("one\rtwo\r\nthree\nfour\r\nfive\r\nsix");
        const QString ours = QStringLiteral("ONE\rtwo\r\nthree\nfour\r\nfive");
        const LineMerge::Result result = LineMerge::merge(base, theirs, ours);
        QVERIFY(result.clean);
        QCOMPARE(result.text, QStringLiteral("ONE\rtwo\r\nthree\nfour\r\nfive\r\nsix"));

        // A lone CR is a blank between words.
        const LineMerge::Result words
            = LineMerge::merge(base, QStringLiteral("one\r2\r\nthree\nfour\r\nfive"), ours);
        QVERIFY(words.clean);
        QCOMPARE(words.text, QStringLiteral("ONE\r2\r\nthree\nfour\r\nfive"));
        const LineMerge::Result both
            = LineMerge::merge(base, QStringLiteral("1\rtwo\r\nthree\nfour\r\nfive"), ours);
        QCOMPARE(both.bothKept, 1);
        QCOMPARE(both.text, QStringLiteral("ONE\rtwo\r\n1\rtwo\r\nthree\nfour\r\nfive"));
    }

    // Random triples against git merge-file, whose line merge this one
    // follows: its default level, which refines conflicts, and Myers' diff
    // (git 2.39 has no other for merge-file). The seed is printed;
    // SCRIBLET_MERGE_SEED reruns one.
    void agreesWithGitMergeFile()
    {
        const QByteArray given = qgetenv("SCRIBLET_MERGE_SEED");
        const quint32 seed = given.isEmpty() ? QRandomGenerator::global()->generate() : given.toUInt();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        int clean = 0;
        for (int round = 0; round < 3000; ++round) {
            const QStringList base = randomLines(random);
            const QStringList theirs = edited(base, random), ours = edited(base, random);
            if (round % 3 == 0) {
                const QString fault = diffFault(folder, theirs, ours);
                QVERIFY2(fault.isEmpty(),
                    qPrintable(QStringLiteral("seed %1 round %2: %3 to %4: ")
                                   .arg(seed)
                                   .arg(round)
                                   .arg(theirs.join(QLatin1Char('|')), ours.join(QLatin1Char('|')))
                        + fault));
            }
            const Check check = againstGit(folder, base, theirs, ours);
            QVERIFY2(check.fault.isEmpty(),
                qPrintable(QStringLiteral("seed %1 round %2: ").arg(seed).arg(round) + check.fault));
            clean += check.gitClean;
        }
        // Both kinds were tried.
        QVERIFY(clean > 100 && clean < 2900);
    }

    // Long texts, much rewritten: theirs at both ends, ours in the middle,
    // some stretches left alone amid the edits. Their length and edits take
    // the search for the changes past the cost where xdiff's shortcuts take
    // over (the cost it allows grows with the square root of the lines it
    // compares); git merges them cleanly.
    void agreesWithGitOnLongTexts()
    {
        QRandomGenerator random(30);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (int round = 0; round < 3; ++round) {
            QStringList base;
            for (int i = 0; i < 34000; ++i)
                base << (random.bounded(4) == 0 ? alphabet[random.bounded(int(alphabet.size()))]
                                                : QStringLiteral("l%1").arg(i));
            const qsizetype end = base.size() - 3000, middle = base.size() / 2;
            const QStringList theirs = rewritten(base.first(3000), random, 't') + base.mid(3000, end - 3000)
                + rewritten(base.mid(end), random, 't');
            const QStringList ours = base.first(middle) + rewritten(base.mid(middle, 3000), random, 'o')
                + base.mid(middle + 3000);
            // The merge cannot tell two ways of lining up each side's far
            // away edits apart; the changes found can.
            const QString theirFault = diffFault(folder, base, theirs),
                          ourFault = diffFault(folder, base, ours);
            QVERIFY2(theirFault.isEmpty(), qPrintable(theirFault));
            QVERIFY2(ourFault.isEmpty(), qPrintable(ourFault));
            const Check check = againstGit(folder, base, theirs, ours);
            QVERIFY2(check.fault.isEmpty(),
                qPrintable(QStringLiteral("round %1: ").arg(round) + check.fault.left(2000)));
            QVERIFY(check.gitClean);
        }
    }

    // Random texts with edits on each side in places at least one untouched
    // line apart: the merge is clean and holds both sides' edits (lines
    // unique, so that where an edit belongs is never in doubt). With repeated
    // lines too, one side unchanged gives the other side exactly.
    void randomSeparatedEditsMergeCleanly()
    {
        // The fixed seed repeats the same texts on every run, so the round number in a failure
        // message is enough to find it again.
        QRandomGenerator random(25);
        for (int round = 0; round < 300; ++round) {
            const int count = 4 + int(random.bounded(40));
            QStringList base, repeating;
            for (int i = 0; i < count; ++i) {
                base << QStringLiteral("l%1").arg(i);
                repeating << QString::number(random.bounded(4));
            }
            QStringList theirs, ours, expected;
            for (int i = 0; i < count; ++i) {
                // Every third line is left alone, so edits never touch.
                const int what = i % 3 == 2 ? 0 : int(random.bounded(5));
                const QString line = base[i];
                const bool mine = i % 6 < 3;
                QStringList changed;
                switch (what) {
                case 0:
                case 1: changed = {line}; break;
                case 2: changed = {QStringLiteral("e%1").arg(i)}; break;
                case 3: changed = {}; break;
                default: changed = {line, QStringLiteral("n%1").arg(i)};
                }
                (mine ? ours : theirs) << changed;
                (mine ? theirs : ours) << line;
                // The other side still has the base line here, so the edited form is what the
                // merge must hold.
                expected << changed;
            }
            const QString b = base.join(QStringLiteral("\r\n"));
            const QString t = theirs.join(QStringLiteral("\r\n"));
            const QString o = ours.join(QStringLiteral("\r\n"));
            const LineMerge::Result result = LineMerge::merge(b, t, o);
            QVERIFY2(result.clean, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(LineMerge::lines(result.text), expected);

            // These lines are bare digits and share none with t or o, so each merge below has to
            // replace the entire text.
            const QString r = repeating.join(QStringLiteral("\r\n"));
            QCOMPARE(LineMerge::merge(r, t, r).text, t);
            QCOMPARE(LineMerge::merge(r, r, o).text, o);
            QCOMPARE(LineMerge::merge(r, t, t).text, t);
            QCOMPARE(LineMerge::merge(o, o, r).text, r);
        }
    }
};

// The class is declared in a .cpp file, so its moc output is included right after; without it the
// program would not link.
QTEST_MAIN(LineMergeTest)
#include "tst_linemerge.moc"
