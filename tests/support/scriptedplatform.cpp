/*
 * Records help requests and sent keys; the keys also go on to the owner window's real widgets.
 */
#include "scriptedplatform.h"

#include "desktop/sendkeys.h"

void ScriptedHelp::openHelp(const HelpPage &opened, std::function<void()> closed)
{
    shown.append(opened.file);
    page = opened;
    open = true;
    // Only kept here; the test calls it to play the reader.
    closedByReader = std::move(closed);
}

void ScriptedHelp::quitHelp()
{
    ++quits;
    open = false;
}

void ScriptedKeys::sendKeys(const QString &keys, bool wait)
{
    sentKeys.append(keys);
    SendKeys::deliver(SendKeys::focusTarget(m_boxes.ownerWindow()), SendKeys::parse(keys), wait);
}
