#include "desktop/topmost.h"

#include "desktop/x11window.h"

#include <QWidget>
#include <QWindow>

namespace {

constexpr const char *AboveState = "_NET_WM_STATE_ABOVE";

} // namespace

namespace Topmost {

bool isSet(const QWidget &window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void set(QWidget &window, bool topmost)
{
    // The window manager can drop the state on its own (a layer menu, another
    // program), so what counts is the state the window really has.
    const bool flagged = isSet(window);
    const std::optional<bool> real = X11Window::hasState(window, AboveState);
    if (flagged == topmost && real.value_or(topmost) == topmost)
        return;
    if (flagged == topmost) {
        X11Window::requestState(window, AboveState, topmost);
        return;
    }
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
