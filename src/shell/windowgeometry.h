#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class Screens;
class QWidget;

/// The window's state, its outer size in twips and its placement.
///
/// The outer size includes the window manager's frame, which is known only
/// once the window manager has framed the window; the size and the centring
/// are corrected then, once, unless the user has sized the window already
/// (nothing can be moved before the frame is there). A start and an exit
/// without a resize by the user give back the stored values unchanged,
/// whatever the rounding to pixels and however the window manager fitted the
/// window into the monitor's work area.
class WindowGeometry {
public:
    /// The window's states as the settings and the window menu number them.
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };

    WindowGeometry(QWidget &window, const Screens &screens);

    State state() const;
    void setState(State state);

    /// Sets the outer height or width. A refused value (too small to show the
    /// menu bar and a line, or more pixels than a window can have) keeps the
    /// window's design size and throws.
    void setOuterHeight(int twips);
    void setOuterWidth(int twips);
    /// The last outer size the window had in the normal state.
    QSize outerTwips() const;
    /// Centres the window, as it is shown, on its monitor, within the work area.
    void centre();
    /// The monitors are changing: until keepOnMonitors(), a resize is the
    /// window manager's, fitting the window into what is left, not the
    /// user's, and the size to store stays.
    void monitorsChanging() { m_monitorsChanging = true; }
    /// The monitors changed (one unplugged, moved or resized): a window in
    /// the normal state that lies mostly outside every monitor's work area
    /// is brought onto the primary monitor, its size kept where it fits
    /// there, the size to store unchanged.
    void keepOnMonitors();

    void windowResized();
    /// The window manager has (re)set the frame around the window.
    void frameChanged();
    /// The frame the window manager put around the window.
    void setFrame(const QMargins &frame);
    /// Before the window is first shown: asks the window manager for the
    /// frame it will put around it, so that the window is sized and placed
    /// for it and drawn once, at its final size.
    void learnFrameBeforeShow();
    /// The window was minimised, maximised or restored.
    void windowStateChanged() { settle(); }

private:
    int twipsPerPixelX() const;
    int twipsPerPixelY() const;
    bool inNormalState() const;
    /// Equal lengths, but for the rounding of a fractional scale.
    bool sameLength(int a, int b) const;
    QSize outerPixels() const;
    QRect toPixels(const QRect &twips) const;
    /// Whether at least half of the window's outer rectangle lies within one
    /// monitor's work area.
    bool mostlyOnAMonitor() const;
    /// A size the user gave becomes the one to store, whatever the window's
    /// size becomes.
    void keepUsersSize();
    void applyRequested();
    /// The inner size that gives the stored outer size, within the work area,
    /// recorded as the program's own request.
    QSize nextRequest();
    void settle();
    /// An inner size the program asked for, and the sides in which the window
    /// may not fit the work area (a window manager then makes it smaller).
    struct Request {
        QSize inner;
        Qt::Orientations reachesEdge;
    };
    /// True when size answers one of the program's own requests, as asked or
    /// fitted into the work area: the window manager may answer an earlier
    /// request after a later one was made.
    bool requestedByProgram(const QSize &size) const;
    bool answers(const QSize &size, const Request &request) const;

    QWidget &m_window;
    const Screens &m_screens;
    QSize m_requestedTwips; ///< stored (or design) outer size
    QSize m_appliedInner{-1, -1}; ///< the inner size the program last gave the window
    std::vector<Request> m_ownRequests; ///< every size the program asked for
    QMargins m_frame;
    bool m_frameKnown = false;
    bool m_frameForeseen = false; ///< the frame known is the window manager's answer before the map
    bool m_settlePending = false; ///< the first frame came while the window was not in the normal state
    QSize m_lastNormalPixels{-1, -1};
    bool m_userSized = false;
    bool m_monitorsChanging = false;
};
