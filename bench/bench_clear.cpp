// Paste 1 MB (the longest paste taken), then File Clear, 25 times: the memory the program holds after
// each round (resident set, from /proc). A text that is cleared must give its
// memory back, so the figure stays near the first round's. Run on the
// offscreen platform.
#include "fixture.h"
#include "widgets/textview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>

#include <cstdio>

namespace {

constexpr int Rounds = 25;

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Up to the longest paste taken, in lines of 79 characters and CR LF.
QString longestPaste()
{
    const QString line = QString(79, QLatin1Char('x')) + QStringLiteral("\r\n");
    return line.repeated(TextView::MaxPasteLength / line.size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture f;
    MainWindow &w = f.start();
    QApplication::clipboard()->setText(longestPaste());
    std::printf("start: %.1f MiB\n", residentMiB());
    for (int round = 1; round <= Rounds; ++round) {
        f.type(QStringLiteral("+{INSERT}"));
        const double pasted = residentMiB();
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.parts().menu().clearAction->trigger();
        QApplication::processEvents();
        if (round == 1 || round % 5 == 0)
            std::printf(
                "round %2d: %.1f MiB with the paste, %.1f MiB after Clear\n", round, pasted, residentMiB());
    }
    return 0;
}
