#pragma once

#include <functional>

class Messages;
class CommonDialogs;
class TextView;
class TextViews;

/// The Font, Font Backcolor, Font Forecolor and Color Tips commands: the
/// active view's font and colors, chosen in the platform's dialogs.
class FontsAndColors {
public:
    /// What these commands change outside the views, supplied by the window.
    struct Window {
        /// Shows the new font in the status line.
        std::function<void()> updateStatusPanel;
        /// The font size changed: the lines per page no longer hold.
        std::function<void()> resetLinesPerPage;
        /// The window's own colors follow the view's; either may throw
        /// PlatformError.
        std::function<void(int)> setBackColor;
        std::function<void(int)> setForeColor;
    };

    FontsAndColors(CommonDialogs &dialogs, TextViews &views, const Messages &messages, Window window);

    void chooseFont();
    void chooseBackColor();
    void chooseForeColor();
    void showColorTips() const;

private:
    /// A color dialog for one color of the active view and the window.
    void chooseViewColor(
        int (TextView::*get)() const, void (TextView::*set)(int), const std::function<void(int)> &setWindow);

    CommonDialogs &m_dialogs;
    TextViews &m_views;
    const Messages &m_messages;
    Window m_window;
};
