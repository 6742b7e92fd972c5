#pragma once

#include "editing/find.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shell/menuitems.h"
#include "shell/programlocation.h"
#include "widgets/textviews.h"

#include <QString>

#include <memory>

class ChangeWatcher;
class CursorMode;
class EditCommands;
class FontsAndColors;
class Help;
class KeyFilter;
class LinesPerPage;
class MinuteTimer;
class Notes;
class PrintJob;
class PrintSetup;
class QWidget;
class ResizeLayout;
class Settings;
class StatusPanel;
class WindowGeometry;
class WindowMenu;
class WordWrap;

/// What the main window is made of. Whoever starts a window (the program,
/// a test on its scripted doubles) builds it on the platform's interfaces
/// and the program's location, keeps a reference to reach the parts, and
/// hands it to the window. The window owns it from then on and creates in
/// it the parts that need its widgets and its own callbacks.
class MainWindowParts {
public:
    MainWindowParts(const Platform &platform, const ProgramLocation &location);
    ~MainWindowParts();
    MainWindowParts(const MainWindowParts &) = delete;
    MainWindowParts &operator=(const MainWindowParts &) = delete;

    const Platform &platform() const { return m_platform; }
    const ProgramLocation &location() const { return m_location; }
    Messages &messages() { return m_messages; }
    MenuItems &menu() { return m_menu; }
    TextViews &views() { return m_views; }
    /// The inner area the controls are laid out in.
    QWidget &clientArea() { return *m_clientArea; }
    StatusPanel &statusPanel() { return *m_statusPanel; }
    WindowGeometry &geometry() { return *m_geometry; }
    ResizeLayout &layout() { return *m_layout; }
    MinuteTimer &minuteTimer() { return *m_minuteTimer; }
    WindowMenu &windowMenu() { return *m_windowMenu; }
    Settings &settings() { return *m_settings; }
    Notes &notes() { return *m_notes; }
    Find &find() { return m_find; }
    CursorMode &cursorMode() { return *m_cursorMode; }
    KeyFilter &keyFilter() { return *m_keyFilter; }
    EditCommands &editCommands() { return *m_editCommands; }
    ChangeWatcher &changes() { return *m_changes; }
    LinesPerPage &linesPerPage() { return *m_linesPerPage; }
    PrintJob &printJob() { return *m_printJob; }
    PrintSetup &printSetup() { return *m_printSetup; }
    FontsAndColors &fontsAndColors() { return *m_fontsAndColors; }
    WordWrap &wordWrap() { return *m_wordWrap; }
    Help &help() { return *m_help; }
    /// Known once the startup sequence has found the program's files.
    const QString &helpFilePath() const { return m_helpFilePath; }

private:
    friend class MainWindow; // creates the parts that need the window

    // Destroyed in reverse order: each part before what it was handed.
    Platform m_platform;
    ProgramLocation m_location;
    MenuItems m_menu;
    QString m_helpFilePath;
    Messages m_messages;
    TextViews m_views;
    Find m_find;
    std::unique_ptr<CursorMode> m_cursorMode;
    std::unique_ptr<KeyFilter> m_keyFilter;
    std::unique_ptr<EditCommands> m_editCommands;
    std::unique_ptr<ChangeWatcher> m_changes;
    std::unique_ptr<Settings> m_settings;
    QWidget *m_clientArea = nullptr; ///< the window's child, as are the status line and its menu
    StatusPanel *m_statusPanel = nullptr;
    std::unique_ptr<WindowGeometry> m_geometry;
    std::unique_ptr<ResizeLayout> m_layout;
    std::unique_ptr<MinuteTimer> m_minuteTimer;
    WindowMenu *m_windowMenu = nullptr;
    std::unique_ptr<LinesPerPage> m_linesPerPage;
    std::unique_ptr<PrintJob> m_printJob;
    std::unique_ptr<PrintSetup> m_printSetup;
    std::unique_ptr<FontsAndColors> m_fontsAndColors;
    std::unique_ptr<WordWrap> m_wordWrap;
    std::unique_ptr<Help> m_help;
    std::unique_ptr<Notes> m_notes;
};
