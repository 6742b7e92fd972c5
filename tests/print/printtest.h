#pragma once

#include "fixture.h"
#include "printqueue.h"

#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "widgets/textview.h"

#include <QStringList>

/// A started window set up for printing: a monospaced font whose glyph
/// advance the tests can read back from the printed page.
inline void preparePrinting(Fixture &f, const QString &text, int printLines, float fontSize = 10)
{
    f.start();
    f.view().setFontName(QStringLiteral("DejaVu Sans Mono"));
    f.view().setFontSize(fontSize);
    f.view().setText(text);
    f.parts().linesPerPage().setCount(printLines);
}

/// Runs a print command; returns the pages of the job it sent (none when no
/// job arrives).
inline QList<PrintQueue::Page> printAndRead(Fixture &f, void (PrintJob::*command)(), int timeoutMs = 15000)
{
    const QStringList before = PrintQueue::jobs();
    (f.parts().printJob().*command)();
    const QString job = PrintQueue::waitForJob(before, timeoutMs);
    return job.isEmpty() ? QList<PrintQueue::Page>() : PrintQueue::pages(job);
}

/// The page's lines with runs of blanks made one, as a reader compares them.
inline QStringList simplifiedLines(const PrintQueue::Page &page)
{
    QStringList lines;
    for (const QString &line : page.lines)
        lines << line.simplified();
    return lines;
}

inline QList<int> messageTypes(const ScriptedBoxes &boxes)
{
    QList<int> types;
    for (const auto &m : boxes.messages)
        types << m.type;
    return types;
}
