#include "printing/printindent.h"
#include "shell/mainwindow.h"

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
void MainWindow::measureLinesPerPage()
{
    Printer &p = printer();
    // 1. The first output opens the trial job.
    m_messages.reportAndContinue([&] {
        p.print({PrintIndent,
            QStringLiteral("Scriblet is configuring printer for current page and font size....")});
    });
    // 2.
    int k = FirstTrial;
    for (; k <= LastTrial; ++k) {
        m_messages.reportAndContinue([&] { p.print({QStringLiteral(" ")}); });
        if (p.page() == 2) {
            m_messages.reportAndContinue([&] {
                p.print({PrintIndent, QStringLiteral("Configuration completed at"),
                    NumberText::fromInt(k - 2), QStringLiteral(" lines per page.")});
            });
            m_messages.reportAndContinue([&] {
                p.print({PrintIndent,
                    QStringLiteral("Configuration is valid until font size is changed and a new "
                                   "print request is received.")});
            });
            break;
        }
    }
    // 3. The cancel at the device level: the job is discarded unsent.
    p.killDoc();
    // 4.
    ignoreErrors([&] {
        p.newPage();
        p.endDoc();
    });
    // 5.
    const int n = k - 2;
    linesPerPage = n >= 1 && n <= MaxPrintLines ? n : 0;
    // 6.
    m_messages.reportAndContinue([&] { settings().setPrintLines(linesPerPage); });
    // 7.
    if (linesPerPage >= 1)
        m_messages.show(
            QStringLiteral("Configuring Scriblet for page and font size."), MessageBox::Information);
    else
        m_messages.show(QStringLiteral("Cannot configure printer."), MessageBox::Information);
}

void MainWindow::resetLinesPerPage()
{
    // 1. A failed write must not keep a count measured for another size.
    ignoreErrors([&] { settings().setPrintLines(0); });
    // 2.
    linesPerPage = 0;
}
