#pragma once

#include <QString>

#include <functional>

class Platform;
class TextViews;

/// Insert and overwrite: the mode, its toggle (the mode button, the Cursor
/// Mode item and the Insert key) and the key filter both views type through.
class CursorMode {
public:
    /// showMode: puts the mode's text ("Insert" or "Over ") where the user
    /// sees it; refreshStatus: redraws the status line after a toggle.
    CursorMode(TextViews &views, Platform &platform, std::function<void(const QString &)> showMode,
        std::function<void()> refreshStatus);

    bool isInsert() const { return m_insert; }
    /// Insert mode, shown as such (the state every start begins in).
    void start();
    /// Switches between insert and overwrite with a beep, refreshes the
    /// status line and gives the active view the focus.
    void toggle();

    /// A key went down in view index: Insert alone toggles the mode.
    void onKeyDown(int index, int keyCode, int shift);
    /// A character is about to be typed in view index (keys and committed
    /// input-method text alike); keyAscii 0 discards it.
    void onKeyPress(int index, int &keyAscii);

private:
    TextViews &m_views;
    Platform &m_platform;
    std::function<void(const QString &)> m_showMode;
    std::function<void()> m_refreshStatus;
    bool m_insert = true;
};
