#pragma once

#include <functional>

class Screens;
class QWidget;
class StatusPanel;
class TextViews;

/// Places the controls in the window's inner area after every resize: the
/// active text fills it but for the strip on its left (unless the text is
/// left-justified) and the status line below it; the window is made topmost
/// again.
class ResizeLayout {
public:
    struct Controls {
        QWidget &window;
        QWidget &clientArea;
        const TextViews &views;
        StatusPanel &statusPanel;
    };
    struct Callbacks {
        std::function<bool()> leftJustified;
        std::function<void()> refreshStatus;
    };

    ResizeLayout(Controls controls, const Screens &screens, Callbacks callbacks);

    void layOut();

private:
    Controls m_controls;
    const Screens &m_screens;
    Callbacks m_callbacks;
};
