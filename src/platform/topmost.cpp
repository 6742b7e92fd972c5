#include "platform/topmost.h"

#include <QWidget>
#include <QWindow>

namespace Topmost {

bool isSet(const QWidget &window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void set(QWidget &window, bool topmost)
{
    if (isSet(window) == topmost)
        return;
    // Through the window handle the state changes without a re-map (the
    // widget's own setter would re-create the window); the widget's flags are
    // kept in step by hand.
    if (QWindow *handle = window.windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    window.overrideWindowFlags(flags);
}

} // namespace Topmost
