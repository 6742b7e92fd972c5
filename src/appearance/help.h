#pragma once

#include <QString>

#include <functional>

class Platform;
class QWidget;

/// The Help menu's Help Contents and About commands, and the help window
/// they open.
class Help {
public:
    /// What the commands need of the main window, supplied by it.
    struct Window {
        /// The owner of the About box.
        QWidget *owner = nullptr;
        /// The help file to open.
        std::function<QString()> helpFile;
        /// Minimises the window, as its own minimise does.
        std::function<void()> minimise;
        /// Brings the window back from that minimise, active, with the focus
        /// in its text.
        std::function<void()> comeBack;
        /// Puts the window into or out of the band that stays above all others.
        std::function<void(bool)> setTopmost;
    };

    Help(Platform &platform, Window window);

    /// Help Contents: the window makes way for the help file.
    void showContents();
    /// Closes the help window if this program opened one.
    void close();
    /// About: the About box, modal, above all windows.
    void showAbout();

private:
    Platform &m_platform;
    Window m_window;
};
