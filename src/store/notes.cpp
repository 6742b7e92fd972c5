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
        keepUnreadableFile(e);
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
        const DataFile::Content content = DataFile::read(DataFilePath);
        DataFileWindows1252 = content.encoding == DataFile::Encoding::Windows1252;
        // The size limit counts the text as this file's encoding stores it.
        for (TextView *view : Text1)
            view->setLineSizer(DataFile::lineSizer(dataEncoding()));
        activeView()->setText(content.text);
    } catch (const PlatformError &e) {
        keepUnreadableFile(e);
    }
    return true;
}

void frmScriblet::keepUnreadableFile(const PlatformError &e)
{
    // The welcome text must never replace notes that could not be read.
    TextChanged = false;
    DataFileUnreadable = true;
    ReportError(e.description());
}

void frmScriblet::WriteDataFile()
{
    if (DataFileUnreadable)
        throw PlatformError(
            QStringLiteral("Cannot write %1: it could not be read at start, so it is left as it is")
                .arg(DataFilePath));
    DataFile::write(DataFilePath, activeView()->Text(), dataEncoding());
    TextChanged = false;
}

DataFile::Encoding frmScriblet::dataEncoding() const
{
    return DataFileWindows1252 ? DataFile::Encoding::Windows1252 : DataFile::Encoding::Utf8;
}

void frmScriblet::WriteBackupFile()
{
    // Silent, and TextChanged stays set: the exit must still write the data file.
    if (!TextChanged)
        return;
    IgnoreErrors([&] { DataFile::write(BackupFilePath, activeView()->Text(), dataEncoding()); });
}

void frmScriblet::mnuSave_Click()
{
    // A failed save says why and leaves the text marked changed.
    ReportAndContinue([&] { WriteDataFile(); });
}
