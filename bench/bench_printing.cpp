// Time from Print to the job handed to the spooler, for a 32000-byte text of
// 400 lines, and the time of the lines-per-page measurement. Run it against
// the test queue:  scripts/print-queue.sh run -- build/bench/bench_printing
#include "fixture.h"
#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "widgets/textview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

QString benchText()
{
    // 400 lines of 78 characters and CR LF: 32000 bytes.
    QString text;
    for (int i = 1; i <= 400; ++i)
        text += QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0'))
            + QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(2).left(73)
            + QStringLiteral("\r\n");
    return text;
}

int jobCount(const QString &dir)
{
    return int(QDir(dir).entryList({QStringLiteral("job-*.pdf")}, QDir::Files).size());
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = qEnvironmentVariable("PRINT_QUEUE_OUTPUT");
    if (out.isEmpty()) {
        std::fprintf(stderr, "run through scripts/print-queue.sh run -- %s\n", argv[0]);
        return 1;
    }
    Fixture f;
    f.start();
    f.view().setText(benchText());
    std::printf("text: %d bytes\n", int(f.view().text().toUtf8().size()));

    constexpr int Rounds = 5;
    QList<double> measure, spool, arrived;
    for (int i = 0; i < Rounds; ++i) {
        // The measurement alone: configured, then Cancel at the start question.
        f.parts().linesPerPage().setCount(0);
        f.boxes.msgBoxAnswers = {1, 2};
        QElapsedTimer t;
        t.start();
        f.parts().printJob().print();
        measure << t.nsecsElapsed() / 1e6;

        // A configured print: from the command to the job handed to the spooler,
        // and on until the queue has written it.
        const int before = jobCount(out);
        f.boxes.msgBoxAnswers = {1};
        t.restart();
        f.parts().printJob().print();
        spool << t.nsecsElapsed() / 1e6;
        while (jobCount(out) == before && t.elapsed() < 30000)
            QThread::msleep(1);
        arrived << t.nsecsElapsed() / 1e6;
    }
    std::printf("measurement (%d lines per page): median %.1f ms\n", f.parts().linesPerPage().count(),
        median(measure));
    std::printf("print to spooler: median %.1f ms\n", median(spool));
    std::printf("print to job written by the queue: median %.1f ms\n", median(arrived));
    return 0;
}
