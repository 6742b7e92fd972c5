#pragma once

#include "platform/screens.h"

#include <QMargins>
#include <QPoint>

/// The monitors as a test sets them up, in pixels, at a fixed twips per
/// pixel.
class ScriptedScreens : public Screens {
public:
    QSize screenPixels{1024, 768};
    QPoint screenOrigin; ///< where the monitor lies on the desktop
    QMargins panels; ///< the desktop's panels along the monitor's edges
    QList<QRect> otherMonitors; ///< the other monitors' rectangles in pixels (no panels)
    int twipsPerPixel = 15;

    QRect monitorTwips() const override { return toTwips(QRect(screenOrigin, screenPixels)); }
    QRect workAreaTwips() const override { return toTwips(QRect(screenOrigin, screenPixels) - panels); }
    QList<QRect> workAreasTwips() const override;
    int twipsPerPixelX() const override { return twipsPerPixel; }
    int twipsPerPixelY() const override { return twipsPerPixel; }

private:
    QRect toTwips(const QRect &pixels) const
    {
        return QRect(pixels.topLeft() * twipsPerPixel, pixels.size() * twipsPerPixel);
    }
};
