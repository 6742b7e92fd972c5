#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "store/datafile.h"

bool frmScriblet::LoadDataFile()
{
    // 1.
    if (!DataFile::FileExists(DataFilePath))
        return true;
    // 2.
    TextChanged = true;
    // 3.
    qint64 size = 0;
    try {
        size = DataFile::length(DataFilePath);
    } catch (const PlatformError &e) {
        TextChanged = false;
        ReportError(e.description());
        return true; // the active view keeps the welcome text
    }
    if (size > DataFile::MaxBytes) {
        m_platform.MsgBox(QStringLiteral("The Scriblet data file exceeds 32K in length.") + CrLf
                + QStringLiteral("Reduce file size before restarting."),
            MsgBox::Exclamation, MsgTitle);
        return false;
    }
    // 4.
    try {
        activeView()->setText(DataFile::read(DataFilePath));
    } catch (const PlatformError &e) {
        // The welcome text must not overwrite a file that could not be read.
        TextChanged = false;
        ReportError(e.description());
    }
    return true;
}

void frmScriblet::WriteDataFile()
{
    DataFile::write(DataFilePath, activeView()->Text());
    TextChanged = false;
}

void frmScriblet::WriteBackupFile()
{
    // Silent, and TextChanged stays set: the exit must still write the data file.
    if (!TextChanged)
        return;
    IgnoreErrors([&] { DataFile::write(BackupFilePath, activeView()->Text()); });
}

void frmScriblet::mnuSave_Click()
{
    // A failed save says why and leaves the text marked changed.
    ReportAndContinue([&] { WriteDataFile(); });
}
