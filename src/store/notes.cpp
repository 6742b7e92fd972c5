#include "shell/mainwindow.h"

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

bool MainWindow::loadDataFile()
{
    // Taken before the read: a change during it shows as another program's
    // change later, never the other way round.
    m_diskVersion.record(dataFilePath);
    // 1. A folder, device or FIFO in the data file's place goes on to be
    // refused below: said at start and never written over, as for a file
    // that cannot be read.
    if (!DataFile::fileExists(dataFilePath) && !RegularFile::isOtherThanFile(dataFilePath))
        return true;
    // 2.
    textChanged = true;
    // 3.
    qint64 size = 0;
    try {
        size = DataFile::length(dataFilePath);
    } catch (const PlatformError &e) {
        keepUnreadableFile(e);
        return true; // the active view keeps the welcome text
    }
    if (size > DataFile::MaxBytes) {
        m_messages.show(QStringLiteral("The Scriblet data file exceeds 32K in length.") + lineBreak
                + QStringLiteral("Reduce file size before restarting."),
            MessageBox::Exclamation);
        return false;
    }
    // 4.
    try {
        DataFileRead = DataFile::read(dataFilePath);
        // The size limit counts the text as this file's encoding stores it.
        for (TextView *view : m_views)
            view->setLineSizer(DataFile::lineSizer(dataEncoding()));
        activeView()->setText(DataFileRead.text);
        m_savedText = DataFileRead.text;
    } catch (const PlatformError &e) {
        keepUnreadableFile(e);
    }
    return true;
}

void MainWindow::keepUnreadableFile(const PlatformError &e)
{
    // The welcome text must never replace notes that could not be read.
    textChanged = false;
    dataFileUnreadable = true;
    m_messages.report(e.description());
}

void MainWindow::showKeptTextNotices()
{
    for (const QString &notice : KeptText::takeNotices(m_noticeKey))
        m_messages.show(notice, MessageBox::Exclamation);
}

bool MainWindow::textDiffersFromDisk() const
{
    return !m_savedText || activeView()->text() != *m_savedText;
}

bool MainWindow::writeDataFile()
{
    if (dataFileUnreadable)
        throw PlatformError(
            QStringLiteral("Cannot write %1: it could not be read at start, so it is left as it is")
                .arg(dataFilePath));
    if (m_diskVersion.changedOutside(dataFilePath) && !keepOutsideVersion())
        return false;
    writeDataFileNow();
    return true;
}

void MainWindow::writeDataFileNow()
{
    const QString text = activeView()->text();
    DataFile::write(dataFilePath, text, DataFileRead);
    m_savedText = text;
    m_diskVersion.record(dataFilePath);
    textChanged = false;
}

bool MainWindow::keepOutsideVersion()
{
    const QString copy = KeptText::besidePath(dataFilePath, QStringLiteral("outside"), m_platform.now());
    const int answer = m_messages.show(
        QStringLiteral("The Scriblet data file was changed by another program since Scriblet last read or "
                       "saved it.")
            + lineBreak + QStringLiteral("Save this text over it, and keep the other version as ")
            + QFileInfo(copy).fileName() + QStringLiteral("?") + lineBreak
            + QStringLiteral("No leaves the file as it is and the text in the window."),
        MessageBox::YesNo + MessageBox::Question);
    if (answer != MessageBox::IdYes)
        return false;
    // What replaced the file may be anything: only a regular file of
    // reasonable size is read.
    AtomicFile::write(copy, RegularFile::read(dataFilePath, OutsideVersionMaxBytes));
    return true;
}

void MainWindow::saveUnattended()
{
    if (!textChanged)
        return;
    if (dataFileUnreadable) {
        keepTextElsewhere(KeptText::besidePath(dataFilePath, QStringLiteral("unsaved"), m_platform.now()),
            QStringLiteral("it could not be read at start"));
        return;
    }
    if (m_diskVersion.changedOutside(dataFilePath)) {
        // An unchanged text is older than the other program's version.
        if (textDiffersFromDisk())
            keepTextElsewhere(KeptText::besidePath(dataFilePath, QStringLiteral("unsaved"), m_platform.now()),
                QStringLiteral("another program had changed it; that version stays in the data file"));
        return;
    }
    try {
        writeDataFileNow();
    } catch (const PlatformError &e) {
        keepTextElsewhere(backupFilePath, e.description());
    }
}

void MainWindow::keepTextElsewhere(const QString &firstPlace, const QString &why)
{
    const QString text = activeView()->text();
    const QString userCopy
        = KeptText::inUserFolder(dataFilePath, QStringLiteral("unsaved"), m_platform.now());
    for (const QString &place : {firstPlace, userCopy}) {
        try {
            DataFile::write(place, text, DataFileRead);
        } catch (const PlatformError &) {
            continue;
        }
        textChanged = false;
        KeptText::addNotice(m_noticeKey,
            QStringLiteral("When Scriblet last ended, its text could not go to the data file %1 (%2).")
                    .arg(dataFilePath, why)
                + lineBreak + QStringLiteral("The text was kept in %1.").arg(place));
        return;
    }
}

DataFile::Encoding MainWindow::dataEncoding() const
{
    return DataFileRead.encoding;
}

QByteArray MainWindow::dataFileBytes(const QString &text) const
{
    return DataFile::encode(text, DataFileRead);
}

void MainWindow::writeBackupFile()
{
    // Silent, and textChanged stays set: the exit must still write the data file.
    if (!textChanged)
        return;
    ignoreErrors([&] { DataFile::write(backupFilePath, activeView()->text(), DataFileRead); });
}

void MainWindow::onSave()
{
    // A failed save says why and leaves the text marked changed.
    m_messages.reportAndContinue([&] { writeDataFile(); });
}
