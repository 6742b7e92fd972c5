#include "printing/printindent.h"
#include "shell/frmscriblet.h"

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
void frmScriblet::mnuPrint_Click()
{
    // Selection mode holds for this one request, whichever way it ends.
    const auto endSelectionMode = qScopeGuard([this] { PrintSelection = false; });
    TextView *view = activeView();
    // 1.
    if (view->Text().isEmpty()) {
        m_platform.MsgBox(QStringLiteral("No text available for printing."), MsgBox::Information, MsgTitle);
        return;
    }
    // Without a printer every step below would fail alike: say so once.
    try {
        printer().Connect();
    } catch (const PlatformError &e) {
        ReportError(e.description());
        return;
    }
    // 2.
    SetUpPrinterFont();
    // 3.
    if (PrintLines == 0) {
        ConfigurePrinter();
        if (PrintLines == 0)
            return;
    }
    // 4.
    const int answer = m_platform.MsgBox(
        QStringLiteral("Start printing now?"), MsgBox::OkCancel | MsgBox::Question, MsgTitle);
    QCoreApplication::processEvents();
    if (answer == MsgBox::IdCancel)
        return;
    // 5.
    SetUpPrinterFont();
    // 6.
    QString text;
    ReportAndContinue([&] {
        const QString selected = view->SelText();
        text = !selected.isEmpty() && PrintSelection ? selected : view->Text();
    });
    PrintSelection = false;
    // 7. to 9.
    PrintText(text);
    // 10.
    ReportAndContinue([&] { printer().NewPage(); });
    ReportAndContinue([&] { printer().EndDoc(); });
}

void frmScriblet::mnuPrintSelected_Click()
{
    // 1.
    QString selected;
    ReportAndContinue([&] { selected = activeView()->SelText(); });
    if (selected.isEmpty()) {
        m_platform.MsgBox(QStringLiteral("No text selected for printing."), MsgBox::Information, MsgTitle);
        return;
    }
    // 2.
    PrintSelection = true;
    mnuPrint_Click();
}

// Steps 2 and 5: no document left open, and the printer font mirrors the
// active view's font at its point size.
void frmScriblet::SetUpPrinterFont()
{
    Printer &p = printer();
    const TextView *view = activeView();
    IgnoreErrors([&] { p.EndDoc(); });
    IgnoreErrors([&] { p.setFontName(view->FontName()); });
    IgnoreErrors([&] { p.setFontSize(view->FontSize()); });
    IgnoreErrors([&] { p.setFontBold(view->FontBold()); });
    IgnoreErrors([&] { p.setFontItalic(view->FontItalic()); });
}

// Steps 7 to 9: lines end only at CR LF; pages change by the line count.
void frmScriblet::PrintText(const QString &text)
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
        if (linesOnPage >= PrintLines) {
            ReportAndContinue([&] { p.NewPage(); });
            ReportAndContinue([&] { p.setCurrentX((p.ScaleWidth() - p.TextWidth(PageLabel)) / 2); });
            ReportAndContinue([&] { p.Print({QStringLiteral("Page "), p.Page()}); });
            ReportAndContinue([&] { p.Print(); });
            ReportAndContinue([&] { p.Print(); });
            linesOnPage = 3;
            ReportAndContinue([&] { p.setCurrentX(0); });
        }
        // c.
        ReportAndContinue([&] { p.Print({PrintIndent, line}); });
        // d.
        ++linesOnPage;
        // e.
        from = end + LineEnd.size();
    }
    // 9.
    if (from < text.size()) {
        const QString last = text.mid(from);
        ReportAndContinue([&] { p.Print({PrintIndent, last}); });
    }
}
