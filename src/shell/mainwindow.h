#pragma once

#include "shell/windowgeometry.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class MainWindowParts;
class QAction;
class QMenu;

/// The main window, the program's composition root: creates the controls,
/// the menus (from the table in mainwindow_menus.cpp) and the parts (in the
/// MainWindowParts it is built from), hands each part what it reads and
/// changes, and routes every event to the part that owns it. Its own are the startup and exit sequences
/// (mainwindow_startup.cpp, mainwindow_exit.cpp) and what the user is asked
/// and told about the notes file.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(std::unique_ptr<MainWindowParts> parts, QWidget *parent = nullptr);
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

    std::unique_ptr<MainWindowParts> m_parts;
    /// Picks the message title and the default background.
    int m_osMinorVersion = 0;
    int m_foreColor = 0;
    bool m_ending = false; ///< the program is ending: a close goes through
    bool m_exitRunning = false; ///< the exit sequence runs
    bool m_savedForDisplayLoss = false;
};
