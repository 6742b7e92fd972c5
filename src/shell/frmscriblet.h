#pragma once

#include "shell/statusline.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class Platform;
class PlatformError;
namespace DataFile {
enum class Encoding;
}
class Printer;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class Settings;
class TextView;
class WindowGeometry;

/// Where the program keeps its files: data, backup and settings in
/// directory, the help file in helpDirectory, all named name + extension.
struct ProgramLocation {
    QString directory;
    QString helpDirectory;
    QString name;
};

/// The main window: owns the controls, the menus and the state every command
/// shares, and wires each event to its handler. The handlers live with their
/// subsystems (src/store, src/editing, src/printing, src/appearance).
class frmScriblet : public QMainWindow {
    Q_OBJECT
public:
    frmScriblet(Platform &platform, const ProgramLocation &location, QWidget *parent = nullptr);
    ~frmScriblet() override;

    /// The startup sequence. False when the program must end at once, without
    /// showing the window.
    bool Form_Load();
    /// Shows the window as startup left it (minimised on a first run).
    void ShowLoaded();
    /// The exit sequence. interactive: somebody can answer a message, so a
    /// data-file write that fails keeps the window open (returns false).
    bool Form_Unload(bool interactive);
    /// A close request nobody can answer (session end, a signal).
    void CloseUnattended();

    // ---- window state (0 normal, 1 minimised, 2 maximised) ----
    int WindowState() const;
    void setWindowStateValue(int state);
    /// Outer size in twips.
    int Height() const;
    int Width() const;
    void setHeight(int twips);
    void setWidth(int twips);
    int BackColor() const;
    void setBackColor(int color);
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int color) { m_foreColor = color; }
    /// SetWindowPos with HWND_TOPMOST (true) or HWND_NOTOPMOST (false).
    void SetTopmost(bool topmost);
    bool IsTopmost() const;

    TextView *activeView() const { return Text1[ActiveView]; }
    Platform &platform() const { return m_platform; }
    const Settings &settings() const { return *m_settings; }

    // ---- controls ----
    std::array<TextView *, 2> Text1{};
    StatusLine *Panel3D1 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    QWidget *client = nullptr; ///< the inner area the controls are laid out in

    // ---- menus ----
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuLocate = nullptr, *mnuOptions = nullptr,
          *mnuHelp = nullptr;
    QAction *mnuClear = nullptr, *mnuSave = nullptr, *mnuPrint = nullptr, *mnuPrintSelected = nullptr,
            *mnuPrntSetup = nullptr, *mnuExit = nullptr;
    QAction *mnuUndo = nullptr, *mnuClearClip = nullptr, *mnuCut = nullptr, *mnuCopy = nullptr,
            *mnuPaste = nullptr, *mnuDelete = nullptr, *mnuCursorToggle = nullptr, *mnuSelectAll = nullptr,
            *mnuDate = nullptr;
    QAction *mnuFindText = nullptr, *mnuFindNext = nullptr;
    QAction *mnuFont = nullptr, *mnuBackground = nullptr, *mnuForeground = nullptr, *mnuColorTips = nullptr,
            *mnuLeftJustify = nullptr, *mnuWordWrap = nullptr;
    QAction *mnuContents = nullptr, *mnuAbout = nullptr, *mnuExitNoSave = nullptr;
    /// The window menu (Restore ... "&Close && Save").
    QMenu *systemMenu = nullptr;

    // ---- shared state ----
    QString MsgTitle;
    QString CrLf;
    QString DefaultBackColor;
    int WinMinorVersion = 0;
    int StatusGap = 5;
    QString DataFilePath, BackupFilePath, IniFilePath, HelpFilePath;
    int ActiveView = 0;
    bool TextChanged = false;
    bool InsertMode = true;
    int MinuteCount = 0;
    bool FindingNext = false;
    bool PrintSelection = false;
    int PrintLines = 0;
    // Notes data file: it was read as Windows-1252 (and is written back so);
    // it exists but could not be read (and is never written over).
    bool DataFileWindows1252 = false;
    bool DataFileUnreadable = false;
    // Edit commands
    bool AllSelected = false;
    // Find
    QString FindTarget, FindEntry;

    // ---- handlers ----
    void Form_Resize();
    void UpdateStatusPanel();
    void Timer1_Timer();
    void Text1_Change(int index);
    void Text1_KeyDown(int index, int keyCode, int shift);
    void Text1_KeyPress(int index, int &keyAscii);
    void Command1_Click();
    void ToggleCursorMode();

    void mnuClear_Click();
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuPrintSelected_Click();
    void mnuPrntSetup_Click();
    void mnuExit_Click();
    void mnuEdit_Click();
    void mnuUndo_Click();
    void mnuClearClip_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuDelete_Click();
    void mnuCursorToggle_Click();
    void mnuSelectAll_Click();
    void mnuDate_Click();
    void mnuFindText_Click();
    void mnuFindNext_Click();
    void mnuFont_Click();
    void mnuBackground_Click();
    void mnuForeground_Click();
    void mnuColorTips_Click();
    void mnuLeftJustify_Click();
    void mnuWordWrap_Click();
    void mnuContents_Click();
    void mnuAbout_Click();
    void mnuExitNoSave_Click();

    // ---- notes data file ----
    /// False when the data file is too long: the program must end.
    bool LoadDataFile();
    /// Writes the data file and clears TextChanged; throws PlatformError.
    void WriteDataFile();
    /// Autosave: writes the backup file while TextChanged; silent.
    void WriteBackupFile();
    void keepUnreadableFile(const PlatformError &e);
    DataFile::Encoding dataEncoding() const;

    // ---- help ----
    void ShowHelpContents();
    void CloseHelp();

    // ---- printing ----
    Printer &printer();
    void ConfigurePrinter();
    void ResetPrinterConfiguration();
    void SetUpPrinterFont();
    void PrintText(const QString &text);

    /// Runs op; a PlatformError is shown as "<description>." (type 48).
    template <typename Op> void ReportAndContinue(Op op);
    /// Runs op; a PlatformError is ignored.
    template <typename Op> static void IgnoreErrors(Op op);
    void ReportError(const QString &description);

signals:
    /// The program ends: the application's event loop should stop.
    void EndProgram();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createSystemMenu();
    void connectEvents();
    void runShortcut(QMenu *menu, QAction *item);
    void WriteSettings(int windowState);
    void ApplyStartupGeometry();
    void EndNow();
    /// The colour commands: a colour dialog for one colour of the active view
    /// and the window.
    void chooseViewColor(
        int (TextView::*get)() const, void (TextView::*set)(int), void (frmScriblet::*setWindow)(int));

    Platform &m_platform;
    ProgramLocation m_location;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<WindowGeometry> m_geometry;
    std::unique_ptr<Printer> m_printer;
    int m_foreColor = 0;
    bool m_ending = false; ///< the program is ending: a close goes through
    bool m_unloading = false; ///< the exit sequence runs
};

#include "platform/platformerror.h"

template <typename Op> void frmScriblet::ReportAndContinue(Op op)
{
    try {
        op();
    } catch (const PlatformError &e) {
        ReportError(e.description());
    }
}

template <typename Op> void frmScriblet::IgnoreErrors(Op op)
{
    try {
        op();
    } catch (const PlatformError &) {
    }
}
