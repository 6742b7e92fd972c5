#pragma once

#include "platform/commondialogs.h"

#include <QList>

#include <functional>
#include <optional>

/// The common dialogs as a test scripts them: each records what it opened
/// on and answers with the scripted answer, or cancels. Each runs the
/// boxes' before-blocking hook first, as the real ones do.
class ScriptedDialogs : public CommonDialogs {
public:
    explicit ScriptedDialogs(MessageBoxes &boxes)
        : CommonDialogs(boxes)
        , m_boxes(boxes)
    {
    }

    // What the user will answer, in order.
    QList<std::optional<FontChoice>> fontAnswers; ///< nullopt is cancel
    QList<std::optional<int>> colorAnswers;
    /// Plays the user in Print Setup: may change the choice; returns
    /// whether OK was chosen. Without it the dialog is cancelled.
    std::function<bool(PrintSetupChoice &)> onPrintSetup;
    /// Plays the user in Earlier Texts: may read the entries' texts; returns
    /// the entry to restore, or -1 for Close. Without it the dialog is closed.
    std::function<int(const EarlierTextsOffer &)> onEarlierTexts;

    // What the program did.
    QList<FontChoice> fontDialogs; ///< the start values of each font dialog
    QList<int> colorDialogs; ///< the start color of each color dialog
    int printSetups = 0;
    QList<PrintSetupOffer> printSetupOffers; ///< what each Print Setup dialog offered
    QList<EarlierTextsOffer> earlierTextsOffers; ///< what each Earlier Texts dialog offered

    bool chooseFont(FontChoice &font) override;
    bool chooseColor(int &color) override;
    int showEarlierTexts(const EarlierTextsOffer &offer) override;

protected:
    bool showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice) override;

private:
    MessageBoxes &m_boxes;
};
