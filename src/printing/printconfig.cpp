#include "printing/printindent.h"
#include "shell/frmscriblet.h"

#include "platform/numbertext.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "store/settings.h"

namespace {

constexpr int FirstTrial = 2;
constexpr int LastTrial = 250;
constexpr int MaxPrintLines = 248;

} // namespace

// Counts the lines of the printer font that fit on page 1 of a trial job:
// blank lines until the printer moves to page 2 by itself. The job is then
// dropped, never sent.
void frmScriblet::ConfigurePrinter()
{
    Printer &p = printer();
    // 1. The first output opens the trial job.
    ReportAndContinue([&] {
        p.Print({PrintIndent,
            QStringLiteral("Scriblet is configuring printer for current page and font size....")});
    });
    // 2.
    int k = FirstTrial;
    for (; k <= LastTrial; ++k) {
        ReportAndContinue([&] { p.Print({QStringLiteral(" ")}); });
        if (p.Page() == 2) {
            ReportAndContinue([&] {
                p.Print({PrintIndent, QStringLiteral("Configuration completed at"),
                    NumberText::fromInt(k - 2), QStringLiteral(" lines per page.")});
            });
            ReportAndContinue([&] {
                p.Print({PrintIndent,
                    QStringLiteral("Configuration is valid until font size is changed and a new "
                                   "print request is received.")});
            });
            break;
        }
    }
    // 3. The cancel at the device level: the job is discarded unsent.
    p.KillDoc();
    // 4.
    IgnoreErrors([&] {
        p.NewPage();
        p.EndDoc();
    });
    // 5.
    const int n = k - 2;
    PrintLines = n >= 1 && n <= MaxPrintLines ? n : 0;
    // 6.
    ReportAndContinue([&] { settings().writeInt(Settings::PrntLines, PrintLines); });
    // 7.
    if (PrintLines >= 1)
        m_platform.MsgBox(
            QStringLiteral("Configuring Scriblet for page and font size."), MsgBox::Information, MsgTitle);
    else
        m_platform.MsgBox(QStringLiteral("Cannot configure printer."), MsgBox::Information, MsgTitle);
}

void frmScriblet::ResetPrinterConfiguration()
{
    // 1. A failed write must not keep a count measured for another size.
    IgnoreErrors([&] { settings().writeInt(Settings::PrntLines, 0); });
    // 2.
    PrintLines = 0;
}
