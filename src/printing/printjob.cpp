#include "printing/printindent.h"
#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/textview.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString PageLabel = QStringLiteral("Page  ");

} // namespace

// The print routine of Print and Print Selected.
void MainWindow::onPrint()
{
    // Selection mode holds for this one request, whichever way it ends.
    const auto endSelectionMode = qScopeGuard([this] { printSelectionOnly = false; });
    TextView *view = activeView();
    // 1.
    if (view->text().isEmpty()) {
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
    // 2.
    setUpPrinterFont();
    // 3.
    if (linesPerPage == 0) {
        measureLinesPerPage();
        if (linesPerPage == 0)
            return;
    }
    // 4.
    const int answer
        = m_messages.show(QStringLiteral("Start printing now?"), MessageBox::OkCancel | MessageBox::Question);
    QCoreApplication::processEvents();
    if (answer == MessageBox::IdCancel)
        return;
    // 5.
    setUpPrinterFont();
    // 6.
    QString text;
    m_messages.reportAndContinue([&] {
        const QString selected = view->selText();
        text = !selected.isEmpty() && printSelectionOnly ? selected : view->text();
    });
    printSelectionOnly = false;
    // 7. to 9.
    printText(text);
    // 10.
    m_messages.reportAndContinue([&] { printer().newPage(); });
    m_messages.reportAndContinue([&] { printer().endDoc(); });
}

void MainWindow::onPrintSelected()
{
    // 1.
    QString selected;
    m_messages.reportAndContinue([&] { selected = activeView()->selText(); });
    if (selected.isEmpty()) {
        m_messages.show(QStringLiteral("No text selected for printing."), MessageBox::Information);
        return;
    }
    // 2.
    printSelectionOnly = true;
    onPrint();
}

// Steps 2 and 5: no document left open, and the printer font mirrors the
// active view's font at its point size.
void MainWindow::setUpPrinterFont()
{
    Printer &p = printer();
    const TextView *view = activeView();
    ignoreErrors([&] { p.endDoc(); });
    ignoreErrors([&] { p.setFontName(view->fontName()); });
    ignoreErrors([&] { p.setFontSize(view->fontSize()); });
    ignoreErrors([&] { p.setFontBold(view->fontBold()); });
    ignoreErrors([&] { p.setFontItalic(view->fontItalic()); });
}

// Steps 7 to 9: lines end only at CR LF; pages change by the line count.
void MainWindow::printText(const QString &text)
{
    Printer &p = printer();
    // 7.
    int linesOnPage = 0;
    // 8.
    qsizetype from = 0;
    for (qsizetype end = text.indexOf(LineEnd); end >= 0; end = text.indexOf(LineEnd, from)) {
        // a.
        const QString line = text.mid(from, end - from);
        // b.
        if (linesOnPage >= linesPerPage) {
            m_messages.reportAndContinue([&] { p.newPage(); });
            m_messages.reportAndContinue(
                [&] { p.setCurrentX((p.scaleWidth() - p.textWidth(PageLabel)) / 2); });
            m_messages.reportAndContinue([&] { p.print({QStringLiteral("Page "), p.page()}); });
            m_messages.reportAndContinue([&] { p.print(); });
            m_messages.reportAndContinue([&] { p.print(); });
            linesOnPage = 3;
            m_messages.reportAndContinue([&] { p.setCurrentX(0); });
        }
        // c.
        m_messages.reportAndContinue([&] { p.print({PrintIndent, line}); });
        // d.
        ++linesOnPage;
        // e.
        from = end + LineEnd.size();
    }
    // 9.
    if (from < text.size()) {
        const QString last = text.mid(from);
        m_messages.reportAndContinue([&] { p.print({PrintIndent, last}); });
    }
}
