#pragma once

#include <QMargins>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

/// What the X window manager knows of a top-level window and cannot be read
/// through Qt: its frame and its _NET_WM_STATE. Everything answers "not known"
/// off X11 (Wayland, the offscreen platform of the tests).
namespace X11Window {

/// The frame the window manager put around window, in the window's own
/// (device-independent) pixels; empty while the window manager has not said.
std::optional<QMargins> frameExtents(const QWidget &window);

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

/// The X server's time now: the user time of whatever the user did just
/// before (an answer to a message). 0 off X11.
quint32 serverTime();

/// Asks the window manager to make a shown window the active one, restored,
/// as the user's answer to an action at userTime (from serverTime() in
/// another program): window managers that keep focus from windows nobody
/// asked for (mutter, KWin) compare this time with the user's last action.
/// False off X11 or when the window is not created.
bool activate(const QWidget &window, quint32 userTime);

/// The name the running window manager gives itself ("Openbox",
/// "Mutter"...); empty off X11 or without one.
QString windowManagerName();

/// Sets the window type (an atom name such as "_NET_WM_WINDOW_TYPE_DIALOG")
/// of a created window that is not mapped yet; the window manager reads it
/// when the window maps.
void setWindowType(const QWidget &window, const char *type);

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
