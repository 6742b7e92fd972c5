// The look for conflict copies beside the notes (ConflictCopy::beside), as
// the program makes it at start and after folder events: with no other files
// beside the notes, and with 10,000 unrelated ones, as in a large synced
// folder. Median of 50 looks each, in milliseconds; the two should be close.
#include "store/conflictcopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Looks = 50;

bool make(const QDir &dir, const QString &name)
{
    QFile file(dir.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

double medianMs(const QString &notes, qsizetype expected)
{
    std::vector<double> times;
    for (int i = 0; i < Looks; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QStringList copies = ConflictCopy::beside(notes);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (copies.size() != expected)
            return -1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QDir dir(folder.path());
    const QString notes = dir.filePath(QStringLiteral("notes.dat"));
    if (!make(dir, QStringLiteral("notes.dat"))
        || !make(dir, QStringLiteral("notes.sync-conflict-20261224-211500-ABCDEF7.dat")))
        return 1;
    const double alone = medianMs(notes, 1);
    for (int i = 0; i < 10000; ++i) {
        if (!make(dir, QStringLiteral("photo-%1.jpg").arg(i)))
            return 1;
    }
    const double crowded = medianMs(notes, 1);
    std::printf("conflict-copy look, notes alone:            %.3f ms\n", alone);
    std::printf("conflict-copy look, 10,000 files beside:    %.3f ms\n", crowded);
    return alone < 0 || crowded < 0 ? 1 : 0;
}
