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

/// Whether window is shown above sibling, in the order of the screen itself
/// (a window manager's own stacking list may lag behind); empty off X11 or
/// when either is not mapped.
std::optional<bool> isStackedAbove(const QWidget &window, const QWidget &sibling);

/// Asks the window manager to stack window directly above sibling, without
/// giving it the focus. False where that cannot be asked: off X11, either not
/// mapped, or a window manager that takes no such request.
bool requestStackAbove(const QWidget &window, const QWidget &sibling);

/// Gives window the keyboard focus directly, without asking the window
/// manager (which would also raise it), as of userTime (the time of the
/// user's action that asks for it; 0 for now). False off X11 or when not
/// mapped.
bool giveFocus(const QWidget &window, quint32 userTime = 0);

/// Whether the X server's keyboard focus is on window; empty off X11 or
/// before the window exists.
std::optional<bool> hasInputFocus(const QWidget &window);

/// Whether the X server that DISPLAY names takes a connection; usable
/// before the application exists.
bool serverAnswers();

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

/// Reports when a property of a top-level window changes, or of the root
/// window where the window manager keeps what holds for all windows (with
/// window null): the frame the window manager (re)set around a window
/// ("_NET_FRAME_EXTENTS"), the stacking order ("_NET_CLIENT_LIST_STACKING").
class PropertyWatcher : public QObject {
    Q_OBJECT
public:
    PropertyWatcher(QObject *parent, const QWidget *window, const char *property);
    ~PropertyWatcher() override;

signals:
    void changed();

private:
    class Filter;
    Filter *m_filter = nullptr;
};

} // namespace X11Window
