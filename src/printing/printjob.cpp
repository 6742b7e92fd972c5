#include "printing/printjob.h"

#include "printing/linesperpage.h"
#include "printing/printindent.h"

#include "platform/messages.h"
#include "print/printer.h"
#include "values/fontproperties.h"
#include "values/linebreak.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

// The page header is centred on "Page", its blank and the number's sign
// blank, not on the digits: it starts at the same place on every page, and a
// longer number grows to the right.
const QString PageLabel = QStringLiteral("Page  ");

} // namespace

PrintJob::PrintJob(TextViews &views, LinesPerPage &linesPerPage, const Messages &messages)
    : m_views(views)
    , m_linesPerPage(linesPerPage)
    , m_messages(messages)
{
}

PrintJob::~PrintJob() = default;

Printer &PrintJob::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<Printer>();
    return *m_printer;
}

void PrintJob::print()
{
    // Selection mode holds for this one request, whichever way it ends.
    const auto endSelectionMode = qScopeGuard([this] { m_selectionOnly = false; });
    // A print that waits for the print service holds the printer.
    if (printer().busy())
        return;
    if (m_views.active().text().isEmpty()) {
        m_messages.show(QStringLiteral("No text available for printing."), MessageBox::Information);
        return;
    }
    // Without a printer every step below would fail alike: say so once.
    try {
        printer().findPrinter();
    } catch (const PlatformError &e) {
        m_messages.report(e.description());
        return;
    }
    // The window went on while the print service was asked: the text is
    // read from the view that is active now.
    const TextView &view = m_views.active();
    setUpPrinterFont();
    // The first print in a font size measures how many lines fit a page.
    if (m_linesPerPage.count() == 0) {
        m_linesPerPage.measure(printer());
        if (m_linesPerPage.count() == 0)
            return;
    }
    const int answer
        = m_messages.show(QStringLiteral("Start printing now?"), MessageBox::OkCancel | MessageBox::Question);
    QCoreApplication::processEvents();
    if (answer == MessageBox::IdCancel)
        return;
    // The font once more, now for the real job.
    setUpPrinterFont();
    QString text;
    m_messages.reportAndContinue([&] {
        const QString selected = view.selText();
        text = !selected.isEmpty() && m_selectionOnly ? selected : view.text();
    });
    m_selectionOnly = false;
    printText(text);
    // The last page goes out and the job ends.
    m_messages.reportAndContinue([&] { printer().newPage(); });
    m_messages.reportAndContinue([&] { printer().endDoc(); });
}

void PrintJob::printSelected()
{
    if (printer().busy())
        return;
    QString selected;
    m_messages.reportAndContinue([&] { selected = m_views.active().selText(); });
    if (selected.isEmpty()) {
        m_messages.show(QStringLiteral("No text selected for printing."), MessageBox::Information);
        return;
    }
    m_selectionOnly = true;
    print();
}

void PrintJob::setUpPrinterFont()
{
    Printer &p = printer();
    const TextView &view = m_views.active();
    ignoreErrors([&] { p.endDoc(); });
    copyFont(view, p, [](auto step) { ignoreErrors(step); });
}

void PrintJob::printText(const QString &text)
{
    Printer &p = printer();
    int linesOnPage = 0;
    qsizetype from = 0;
    for (qsizetype end = text.indexOf(LineBreak); end >= 0; end = text.indexOf(LineBreak, from)) {
        const QString line = text.mid(from, end - from);
        // A full page: a new one, headed by its centred number and two
        // blank lines, which count as its first three.
        if (linesOnPage >= m_linesPerPage.count()) {
            m_messages.reportAndContinue([&] { p.newPage(); });
            m_messages.reportAndContinue(
                [&] { p.setCurrentX((p.scaleWidth() - p.textWidth(PageLabel)) / 2); });
            m_messages.reportAndContinue([&] { p.print({QStringLiteral("Page "), p.page()}); });
            m_messages.reportAndContinue([&] { p.print(); });
            m_messages.reportAndContinue([&] { p.print(); });
            linesOnPage = 3;
            m_messages.reportAndContinue([&] { p.setCurrentX(0); });
        }
        m_messages.reportAndContinue([&] { p.print({PrintIndent, line}); });
        ++linesOnPage;
        from = end + LineBreak.size();
    }
    // Text after the last CR LF is printed as a line of its own.
    if (from < text.size()) {
        const QString last = text.mid(from);
        m_messages.reportAndContinue([&] { p.print({PrintIndent, last}); });
    }
}
