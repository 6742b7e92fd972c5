#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

void frmScriblet::mnuExit_Click()
{
    close();
}

void frmScriblet::closeEvent(QCloseEvent *event)
{
    if (m_ending || Form_Unload(true)) {
        event->accept();
        return;
    }
    event->ignore();
}

void frmScriblet::CloseUnattended()
{
    if (m_ending || m_unloading)
        return;
    Form_Unload(false);
}

bool frmScriblet::Form_Unload(bool interactive)
{
    if (m_unloading)
        return false;
    const int state = WindowState();
    // The text is written before the window is touched: a display that hangs
    // or has gone away must not hold up or stop the save. While a question
    // or failure shows, a signal or the session end can still end the program.
    if (interactive && !SaveAnswered())
        return false; // the text stays in the window
    if (m_ending)
        return true;
    m_unloading = true;
    if (!interactive)
        SaveUnattended();
    IgnoreErrors([&] { WriteSettings(state); });
    CloseHelp();
    EndNow();
    return true;
}

bool frmScriblet::SaveAnswered()
{
    if (!TextChanged)
        return true;
    // An unchanged text is older than the version another program wrote.
    if (!TextDiffersFromDisk() && !DataFileUnreadable && m_diskVersion.changedOutside(DataFilePath))
        return true;
    try {
        return WriteDataFile();
    } catch (const PlatformError &e) {
        ReportError(e.description());
        return false;
    }
}

void frmScriblet::SaveBeforeDisplayLoss()
{
    if (m_ending || m_savedForDisplayLoss)
        return;
    m_savedForDisplayLoss = true;
    SaveUnattended();
    IgnoreErrors([&] { WriteSettings(WindowState()); });
}

void frmScriblet::WriteSettings(int state)
{
    const Settings &s = *m_settings;
    if (state == 0) {
        IgnoreErrors([&] { s.writeInt(Settings::Height, Height()); });
        IgnoreErrors([&] { s.writeInt(Settings::Width, Width()); });
    }
    TextView *view = activeView();
    IgnoreErrors([&] { s.writeInt(Settings::Forecolor, view->ForeColor()); });
    IgnoreErrors([&] { s.writeInt(Settings::Backcolor, view->BackColor()); });
    IgnoreErrors([&] { s.writeText(Settings::FontName, view->FontName()); });
    IgnoreErrors([&] { s.writeSingle(Settings::FontSize, view->FontSize()); });
    IgnoreErrors([&] { s.writeFlag(Settings::FontBold, view->FontBold()); });
    IgnoreErrors([&] { s.writeFlag(Settings::FontItalic, view->FontItalic()); });
    IgnoreErrors([&] { s.writeFlag(Settings::LeftJustify, mnuLeftJustify->isChecked()); });
    IgnoreErrors([&] { s.writeFlag(Settings::WordWrap, mnuWordWrap->isChecked()); });
}

void frmScriblet::mnuExitNoSave_Click()
{
    // 1.
    const int answer = m_platform.MsgBox(QStringLiteral("Exit without saving current Scriblet data?"),
        MsgBox::YesNo + MsgBox::Question + MsgBox::DefaultButton2, MsgTitle);
    // 2.
    if (answer == MsgBox::IdNo)
        return;
    // 3.
    CloseHelp();
    EndNow();
}

void frmScriblet::EndNow()
{
    m_ending = true;
    Timer1->stop();
    hide();
    emit EndProgram();
}
