#include "shell/frmscriblet.h"

#include "platform/atomicfile.h"
#include "platform/platform.h"
#include "platform/regularfile.h"
#include "platform/textview.h"
#include "store/datafile.h"
#include "store/kepttext.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The largest file another program put in the data file's place that is
// kept as a copy: far above what loads, far below what could exhaust memory.
constexpr qint64 OutsideVersionMaxBytes = qint64(64) << 20;

} // namespace

bool frmScriblet::LoadDataFile()
{
    // Taken before the read: a change during it shows as another program's
    // change later, never the other way round.
    m_diskVersion.record(DataFilePath);
    // 1. A folder, device or FIFO in the data file's place goes on to be
    // refused below: said at start and never written over, as for a file
    // that cannot be read.
    if (!DataFile::FileExists(DataFilePath) && !RegularFile::isOtherThanFile(DataFilePath))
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
        DataFileRead = DataFile::read(DataFilePath);
        // The size limit counts the text as this file's encoding stores it.
        for (TextView *view : Text1)
            view->setLineSizer(DataFile::lineSizer(dataEncoding()));
        activeView()->setText(DataFileRead.text);
        m_savedText = DataFileRead.text;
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

void frmScriblet::ShowKeptTextNotices()
{
    for (const QString &notice : KeptText::takeNotices(m_noticeKey))
        m_platform.MsgBox(notice, MsgBox::Exclamation, MsgTitle);
}

bool frmScriblet::TextDiffersFromDisk() const
{
    return !m_savedText || activeView()->Text() != *m_savedText;
}

bool frmScriblet::WriteDataFile()
{
    if (DataFileUnreadable)
        throw PlatformError(
            QStringLiteral("Cannot write %1: it could not be read at start, so it is left as it is")
                .arg(DataFilePath));
    if (m_diskVersion.changedOutside(DataFilePath) && !KeepOutsideVersion())
        return false;
    WriteDataFileNow();
    return true;
}

void frmScriblet::WriteDataFileNow()
{
    const QString text = activeView()->Text();
    DataFile::write(DataFilePath, text, DataFileRead);
    m_savedText = text;
    m_diskVersion.record(DataFilePath);
    TextChanged = false;
}

bool frmScriblet::KeepOutsideVersion()
{
    const QString copy = KeptText::besidePath(DataFilePath, QStringLiteral("outside"), m_platform.Now());
    const int answer = m_platform.MsgBox(
        QStringLiteral("The Scriblet data file was changed by another program since Scriblet last read or "
                       "saved it.")
            + CrLf + QStringLiteral("Save this text over it, and keep the other version as ")
            + QFileInfo(copy).fileName() + QStringLiteral("?") + CrLf
            + QStringLiteral("No leaves the file as it is and the text in the window."),
        MsgBox::YesNo + MsgBox::Question, MsgTitle);
    if (answer != MsgBox::IdYes)
        return false;
    // What replaced the file may be anything: only a regular file of
    // reasonable size is read.
    AtomicFile::write(copy, RegularFile::read(DataFilePath, OutsideVersionMaxBytes));
    return true;
}

void frmScriblet::SaveUnattended()
{
    if (!TextChanged)
        return;
    if (DataFileUnreadable) {
        KeepTextElsewhere(KeptText::besidePath(DataFilePath, QStringLiteral("unsaved"), m_platform.Now()),
            QStringLiteral("it could not be read at start"));
        return;
    }
    if (m_diskVersion.changedOutside(DataFilePath)) {
        // An unchanged text is older than the other program's version.
        if (TextDiffersFromDisk())
            KeepTextElsewhere(KeptText::besidePath(DataFilePath, QStringLiteral("unsaved"), m_platform.Now()),
                QStringLiteral("another program had changed it; that version stays in the data file"));
        return;
    }
    try {
        WriteDataFileNow();
    } catch (const PlatformError &e) {
        KeepTextElsewhere(BackupFilePath, e.description());
    }
}

void frmScriblet::KeepTextElsewhere(const QString &firstPlace, const QString &why)
{
    const QString text = activeView()->Text();
    const QString userCopy
        = KeptText::inUserFolder(DataFilePath, QStringLiteral("unsaved"), m_platform.Now());
    for (const QString &place : {firstPlace, userCopy}) {
        try {
            DataFile::write(place, text, DataFileRead);
        } catch (const PlatformError &) {
            continue;
        }
        TextChanged = false;
        KeptText::addNotice(m_noticeKey,
            QStringLiteral("When Scriblet last ended, its text could not go to the data file %1 (%2).")
                    .arg(DataFilePath, why)
                + CrLf + QStringLiteral("The text was kept in %1.").arg(place));
        return;
    }
}

DataFile::Encoding frmScriblet::dataEncoding() const
{
    return DataFileRead.encoding;
}

QByteArray frmScriblet::dataFileBytes(const QString &text) const
{
    return DataFile::encode(text, DataFileRead);
}

void frmScriblet::WriteBackupFile()
{
    // Silent, and TextChanged stays set: the exit must still write the data file.
    if (!TextChanged)
        return;
    IgnoreErrors([&] { DataFile::write(BackupFilePath, activeView()->Text(), DataFileRead); });
}

void frmScriblet::mnuSave_Click()
{
    // A failed save says why and leaves the text marked changed.
    ReportAndContinue([&] { WriteDataFile(); });
}
