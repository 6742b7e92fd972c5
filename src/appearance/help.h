#pragma once

#include <QString>

#include <functional>

class HelpEngine;
class KeySender;
class MessageBoxes;
class Screens;
struct HelpPage;
class QWidget;

/// The Help menu's Help Contents and About commands, and the help window
/// they open.
class Help {
public:
    /// The running program's own files and folders, which the help names:
    /// {data-folder}, {data-file}, {versions-folder} and {state-folder} in
    /// its text, and {data-file-sh} and {settings-file-sh} in its commands.
    struct Paths {
        QString dataFile;
        QString settingsFile;
        QString versionsFolder;
        QString stateFolder;
    };

    /// What the commands need of the main window, supplied by it.
    struct Window {
        /// The owner of the About box.
        QWidget *owner = nullptr;
        /// The help file to open.
        std::function<QString()> helpFile;
        /// The files and folders the help names.
        std::function<Paths()> paths;
        /// Minimises the window, as its own minimise does.
        std::function<void()> minimise;
        /// Brings the window back from that minimise, active, with the focus
        /// in its text.
        std::function<void()> comeBack;
        /// Puts the window into or out of the band that stays above all others.
        std::function<void(bool)> setTopmost;
    };

    /// boxes: whose before-blocking hook runs before the About box;
    /// screens: where the About box is laid out.
    Help(HelpEngine &engine, MessageBoxes &boxes, KeySender &keys, const Screens &screens, Window window);

    /// Help Contents: the window makes way for the help file.
    void showContents();
    /// The first run's help: the window starts minimised, and the help
    /// leads back to it with a link at its top (there may be no task bar to
    /// restore it from).
    void showFirstRun();
    /// Closes the help window if this program opened one.
    void close();
    /// About: the About box, modal, above all windows.
    void showAbout();

private:
    void open(std::function<void()> showNotepad);
    HelpPage page() const;

    HelpEngine &m_engine;
    MessageBoxes &m_boxes;
    KeySender &m_keys;
    const Screens &m_screens;
    Window m_window;
};
