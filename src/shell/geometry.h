#pragma once

#include <QSize>

class frmScriblet;

/// The window's outer size in twips and its placement.
///
/// The outer size includes the window manager's frame, which is known only
/// once the window is mapped; the size is corrected then, so that a start
/// and an exit without a resize give back the stored values unchanged.
class WindowGeometry {
public:
    explicit WindowGeometry(frmScriblet &window)
        : m_window(window)
    {
    }

    void setOuterHeight(int twips);
    void setOuterWidth(int twips);
    /// The last outer size the window had in the normal state.
    QSize outerTwips() const;
    /// Centres the window on the screen.
    void centre();

    void windowResized();
    void windowMoved();

private:
    int twipsPerPixelX() const;
    int twipsPerPixelY() const;
    QSize frameExtra() const;
    QSize outerPixels() const;
    void applyRequested();

    frmScriblet &m_window;
    QSize m_requestedTwips{-1, -1};
    QSize m_requestedPixels{-1, -1};
    QSize m_assumedFrame{0, 0};
    QSize m_lastNormalPixels{-1, -1};
    bool m_userSized = false;
};
