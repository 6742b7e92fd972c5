/*
 * Plays the common dialogs without opening a window: each runs the before-blocking hook, records
 * what it was given, then takes its answer from a list or a callback.
 */
#include "scripteddialogs.h"

namespace {

// The next scripted answer into value; false (value unchanged) on cancel.
template <typename T> bool answer(QList<std::optional<T>> &answers, T &value)
{
    // An empty list and a scripted nullopt both cancel.
    const std::optional<T> next = answers.isEmpty() ? std::nullopt : answers.takeFirst();
    if (!next)
        return false;
    value = *next;
    return true;
}

} // namespace

bool ScriptedDialogs::chooseFont(FontChoice &font)
{
    m_boxes.beforeBlocking();
    // Recorded before answer() overwrites font, so the list holds the start value.
    fontDialogs.append(font);
    return answer(fontAnswers, font);
}

bool ScriptedDialogs::chooseColor(int &color)
{
    m_boxes.beforeBlocking();
    colorDialogs.append(color);
    return answer(colorAnswers, color);
}

int ScriptedDialogs::showEarlierTexts(const EarlierTextsOffer &offer)
{
    m_boxes.beforeBlocking();
    earlierTextsOffers.append(offer);
    // Without a callback, -1 closes the dialog with nothing to restore.
    return onEarlierTexts ? onEarlierTexts(offer) : -1;
}

bool ScriptedDialogs::showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice)
{
    m_boxes.beforeBlocking();
    ++printSetups;
    printSetupOffers.append(offer);
    return onPrintSetup ? onPrintSetup(choice) : false;
}
