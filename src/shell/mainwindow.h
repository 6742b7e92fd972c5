#pragma once

#include "editing/find.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shell/menuitems.h"
#include "shell/programlocation.h"
#include "shell/windowgeometry.h"
#include "widgets/textviews.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class ChangeWatcher;
class CursorMode;
class EditCommands;
class FontsAndColors;
class Help;
class KeyFilter;
class MinuteTimer;
class Notes;
struct Platform;
class LinesPerPage;
class PrintJob;
class PrintSetup;
class QAction;
class QMenu;
class ResizeLayout;
class Settings;
class StatusPanel;
class WindowMenu;
class WordWrap;
struct MainWindowParts;

/// The main window, the program's composition root: creates the controls,
/// the menus (from the table in mainwindow_menus.cpp) and the parts, hands
/// each part what it reads and changes, and routes every event to the part
/// that owns it. Its own are the startup and exit sequences
/// (mainwindow_startup.cpp, mainwindow_exit.cpp) and what the user is asked
/// and told about the notes file.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const Platform &platform, const ProgramLocation &location, QWidget *parent = nullptr);
    ~MainWindow() override;

    /// The startup sequence. False when the program must end at once, without
    /// showing the window.
    bool startUp();
    /// Shows the window as startup left it (minimised on a first run).
    void showAsLoaded();
    /// A close request nobody can answer (session end, a signal).
    void closeUnattended();
    /// The display has gone away and the program is about to end: saves the
    /// text and the settings without touching the window.
    void saveBeforeDisplayLoss();
    /// A signal found the window's thread stuck: the latest recovery text
    /// is written whole, from the calling thread, without the window.
    void saveWhileStuck();

    /// The window's own colors: its background, which shows around the
    /// text, and its text color, which nothing shows.
    int backColor() const;
    void setBackColor(int color);
    int foreColor() const { return m_foreColor; }
    void setForeColor(int color) { m_foreColor = color; }
    /// Keeps the window above all others (true), or lets others cover it.
    void setTopmost(bool topmost);
    bool isTopmost() const;

    /// The parts the window is made of, for tests that drive them directly.
    MainWindowParts parts();

signals:
    /// The program ends: the application's event loop should stop.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    /// Brings the window back from a minimise, active, with the focus in the
    /// active view's text.
    void comeBack();
    /// The exit sequence. interactive: somebody can answer a message, so a
    /// data-file write that fails keeps the window open (returns false).
    bool runExitSequence(bool interactive);
    void createControls();
    void createMenus();
    /// The status line, timer, layout and window menu.
    void createShellParts();
    void createParts();
    void createEditingParts();
    void connectEvents();
    void runShortcut(QMenu *menu, QAction *item);
    void writeSettings(WindowGeometry::State windowState);
    void endNow();
    void layOut();
    /// Builds the status line anew from the active view, the cursor mode and
    /// the word-wrap state.
    void updateStatusPanel();
    void onExit();
    void onQuickExit();

    Platform m_platform;
    MenuItems m_menu;
    /// Picks the message title and the default background.
    int m_osMinorVersion = 0;
    QString m_helpFilePath;
    Messages m_messages;
    TextViews m_views;
    Find m_find;
    std::unique_ptr<CursorMode> m_cursorMode;
    std::unique_ptr<KeyFilter> m_keyFilter;
    std::unique_ptr<EditCommands> m_editCommands;
    std::unique_ptr<ChangeWatcher> m_changes;
    ProgramLocation m_location;
    std::unique_ptr<Settings> m_settings;
    QWidget *m_clientArea = nullptr;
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
    int m_foreColor = 0;
    bool m_ending = false; ///< the program is ending: a close goes through
    bool m_exitRunning = false; ///< the exit sequence runs
    bool m_savedForDisplayLoss = false;
    std::unique_ptr<Notes> m_notes;
};
