/*
 * Lists the main monitor's work area first, then the others whole.
 */
#include "scriptedscreens.h"

QList<QRect> ScriptedScreens::workAreasTwips() const
{
    QList<QRect> areas{workAreaTwips()};
    for (const QRect &monitor : otherMonitors)
        areas.append(toTwips(monitor));
    return areas;
}
