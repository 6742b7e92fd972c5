#include "printing/printsetup.h"

#include "printing/printjob.h"

#include "platform/commondialogs.h"
#include "print/printer.h"
#include "values/platformerror.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QCoreApplication>

PrintSetup::PrintSetup(
    CommonDialogs &dialogs, TextViews &views, PrintJob &job, std::function<void(bool)> setTopmost)
    : m_dialogs(dialogs)
    , m_views(views)
    , m_job(job)
    , m_setTopmost(std::move(setTopmost))
{
}

// Every step ignores its errors; the count of lines per page is untouched.
void PrintSetup::run()
{
    Printer &p = m_job.printer();
    // A print that waits for the print service holds the printer.
    if (p.busy())
        return;
    // The dialog offers printer, paper and orientation only; a confirmed
    // printer becomes this user's default, and its paper and orientation hold
    // for the rest of the run. The window steps out of the topmost band while
    // the dialog is open.
    ignoreErrors([&] { m_setTopmost(false); });
    // The dialog opens on what the next print would use. Where the print
    // system cannot say what to offer, the dialog's place says why.
    ignoreErrors([&] {
        const std::optional<PrintSetupOffer> offer = p.setupOffer();
        PrintSetupChoice choice = offer ? offer->current : PrintSetupChoice();
        if (offer && m_dialogs.printSetup(*offer, choice))
            p.keepSetup(choice);
    });
    QCoreApplication::processEvents();
    ignoreErrors([&] { m_setTopmost(true); });
    ignoreErrors([&] { m_views.active().setFocus(); });
}
