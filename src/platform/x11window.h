#pragma once

#include <QMargins>
#include <QObject>

#include <optional>

class QWidget;

/// What the X window manager knows of a top-level window and cannot be read
/// through Qt: its frame and its _NET_WM_STATE. Everything answers "not known"
/// off X11 (Wayland, the offscreen platform of the tests).
namespace X11Window {

/// The frame the window manager put around window, in the window's own
/// (device-independent) pixels; empty while the window manager has not said.
std::optional<QMargins> frameExtents(const QWidget &window);

/// Asks the window manager what frame it will put around window before the
/// window is first shown, and waits briefly for the answer; empty off X11,
/// where the window manager does not offer that, or when it does not answer.
std::optional<QMargins> requestFrameExtents(QWidget &window);

/// Whether the window manager has the state (an atom name such as
/// "_NET_WM_STATE_ABOVE") on window; empty while it does not manage it.
std::optional<bool> hasState(const QWidget &window, const char *state);

/// Asks the window manager to add or remove the state on a managed window.
void requestState(const QWidget &window, const char *state, bool on);

/// Asks the window manager to minimise a mapped window as its own minimise
/// does, keeping its other states (maximised). False off X11 or unmapped.
bool iconify(const QWidget &window);

/// Asks the window manager to stack window directly above sibling, without
/// giving it the focus. False off X11 or when either is not mapped.
bool stackAbove(const QWidget &window, const QWidget &sibling);

/// Reports when the window manager (re)sets the frame of a window.
class FrameWatcher : public QObject {
    Q_OBJECT
public:
    explicit FrameWatcher(QWidget &window);
    ~FrameWatcher() override;

signals:
    void frameChanged();

private:
    class Filter;
    Filter *m_filter = nullptr;
};

} // namespace X11Window
