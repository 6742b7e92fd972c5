/*
 * Puts one check ahead of Print Setup: a stated reason is shown instead and counts as a cancel.
 */
#include "platform/commondialogs.h"

#include "values/messagebox.h"

bool CommonDialogs::printSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice)
{
    if (!offer.unavailable.isEmpty()) {
        m_boxes.messageBox(offer.unavailable + QLatin1Char('.'), MessageBox::Exclamation, PrintSetupTitle);
        return false;
    }
    return showPrintSetup(offer, choice);
}
