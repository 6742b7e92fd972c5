#pragma once

#include <QMargins>
#include <QSize>

#include <vector>

class Platform;
class QWidget;

/// The window's state, its outer size in twips and its placement.
///
/// The outer size includes the window manager's frame, which is known only
/// once the window manager has framed the window; the size and the centring
/// are corrected then, once, unless the user has sized the window already
/// (nothing can be moved before the frame is there). A start and an exit
/// without a resize give back the stored values unchanged, whatever the rounding to pixels.
class WindowGeometry {
public:
    /// The window's states as the settings and the window menu number them.
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };

    WindowGeometry(QWidget &window, Platform &platform);

    int state() const;
    void setState(int state);

    /// Sets the outer height or width. A refused value (negative, or more
    /// pixels than a window can have) keeps the window's design size and throws.
    void setOuterHeight(int twips);
    void setOuterWidth(int twips);
    /// The last outer size the window had in the normal state.
    QSize outerTwips() const;
    /// Centres the window, as it is shown, on the screen.
    void centre();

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
    /// Equal sizes, but for the rounding of a fractional scale.
    bool sameSize(const QSize &a, const QSize &b) const;
    QSize outerPixels() const;
    QSize screenPixels() const;
    void applyRequested();
    void settle();
    /// True when size answers one of the program's own requests: the window
    /// manager may answer an earlier request after a later one was made.
    bool requestedByProgram(const QSize &size) const;

    QWidget &m_window;
    Platform &m_platform;
    QSize m_requestedTwips; ///< stored (or design) outer size
    QSize m_appliedInner{-1, -1}; ///< the inner size the program last gave the window
    std::vector<QSize> m_ownRequests; ///< every inner size the program asked for
    QMargins m_frame;
    bool m_frameKnown = false;
    bool m_frameForeseen = false; ///< the frame known is the window manager's answer before the map
    bool m_settlePending = false; ///< the first frame came while the window was not in the normal state
    QSize m_lastNormalPixels{-1, -1};
    bool m_userSized = false;
};
