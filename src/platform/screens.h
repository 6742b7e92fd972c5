#pragma once

#include <QList>
#include <QRect>
#include <QSize>

/// The monitors the window can lie on, measured in twips.
class Screens {
public:
    virtual ~Screens() = default;

    /// The screen the program opens on, the primary monitor, in twips of the
    /// whole desktop: its rectangle, and its work area (the rectangle less
    /// the desktop's panels).
    virtual QRect monitorTwips() const = 0;
    virtual QRect workAreaTwips() const = 0;
    /// The work areas of every monitor there is now, in twips of the desktop.
    virtual QList<QRect> workAreasTwips() const = 0;
    QSize screenSizeTwips() const { return monitorTwips().size(); }
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
};
