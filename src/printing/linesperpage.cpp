#include "printing/linesperpage.h"

#include "printing/printindent.h"

#include "platform/messages.h"
#include "print/printer.h"
#include "store/settings.h"
#include "values/numbertext.h"
#include "values/platformerror.h"

namespace {

// Line 1 of the trial page is the message line: the trial lines come after it.
constexpr int FirstTrial = 2;
// The trial gives up after line 250, so that a printer that never starts page
// 2 by itself cannot keep it going for ever: a page that holds more lines than
// that at this font is not configured.
constexpr int LastTrial = 250;
// The count when the last trial line begins page 2: the largest the trial
// finds. A trial that runs out counts one more, and that is no answer.
constexpr int MaxPrintLines = 248;

} // namespace

LinesPerPage::LinesPerPage(const Settings &settings, const Messages &messages)
    : m_settings(settings)
    , m_messages(messages)
{
}

void LinesPerPage::readSetting()
{
    m_count = m_settings.printLines();
}

// Blank lines go out until the printer moves to page 2 by itself. The job is
// then dropped, never sent.
void LinesPerPage::measure(Printer &p)
{
    // The first output opens the trial job.
    m_messages.reportAndContinue([&] {
        p.print({PrintIndent,
            QStringLiteral("Scriblet is configuring printer for current page and font size....")});
    });
    // One blank line at a time until page 2 begins; the trial job says where.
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
    // The cancel at the device level: the job is discarded unsent.
    p.killDoc();
    // Closes what is left of the trial job quietly.
    ignoreErrors([&] {
        p.newPage();
        p.endDoc();
    });
    // A count outside what a page can hold means the printer gave no answer.
    const int n = k - 2;
    m_count = n >= 1 && n <= MaxPrintLines ? n : 0;
    m_messages.reportAndContinue([&] { m_settings.setPrintLines(m_count); });
    if (m_count >= 1)
        m_messages.show(
            QStringLiteral("Configuring Scriblet for page and font size."), MessageBox::Information);
    else
        m_messages.show(QStringLiteral("Cannot configure printer."), MessageBox::Information);
}

void LinesPerPage::reset()
{
    // A failed write must not keep a count measured for another size.
    ignoreErrors([&] { m_settings.setPrintLines(0); });
    m_count = 0;
}
