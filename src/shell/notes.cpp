#include "shell/mainwindow.h"

#include "platform/linebreak.h"
#include "platform/platform.h"
#include "platform/textview.h"
#include "store/notesfile.h"

#include <QFileInfo>

bool MainWindow::loadDataFile()
{
    try {
        const NotesFile::Load found = m_notesFile.load();
        if (found == NotesFile::Load::None)
            return true;
        m_changes->markChanged();
        if (found == NotesFile::Load::TooLong) {
            m_messages.show(QStringLiteral("The Scriblet data file exceeds 32K in length.") + LineBreak
                    + QStringLiteral("Reduce file size before restarting."),
                MessageBox::Exclamation);
            return false;
        }
        for (TextView *view : m_views)
            view->setLineSizer(m_notesFile.lineSizer());
        activeView()->setText(m_notesFile.text());
    } catch (const PlatformError &e) {
        // The active view keeps the welcome text, which must never replace
        // notes that could not be read.
        m_notesFile.markUnreadable();
        m_changes->markSaved();
        m_messages.report(e.description());
    }
    return true;
}

void MainWindow::showKeptTextNotices()
{
    for (const QString &notice : m_notesFile.takeNotices())
        m_messages.show(notice, MessageBox::Exclamation);
}

bool MainWindow::writeDataFile()
{
    m_notesFile.checkWritable();
    if (m_notesFile.changedOutside() && !keepOutsideVersion())
        return false;
    writeDataFileNow();
    return true;
}

void MainWindow::writeDataFileNow()
{
    m_notesFile.write(activeView()->text());
    m_changes->markSaved();
}

bool MainWindow::keepOutsideVersion()
{
    const QString copy = m_notesFile.outsideCopyPath();
    const int answer = m_messages.show(
        QStringLiteral("The Scriblet data file was changed by another program since Scriblet last read or "
                       "saved it.")
            + LineBreak + QStringLiteral("Save this text over it, and keep the other version as ")
            + QFileInfo(copy).fileName() + QStringLiteral("?") + LineBreak
            + QStringLiteral("No leaves the file as it is and the text in the window."),
        MessageBox::YesNo + MessageBox::Question);
    if (answer != MessageBox::IdYes)
        return false;
    m_notesFile.keepOutsideVersion(copy);
    return true;
}

void MainWindow::saveUnattended()
{
    if (m_changes->isChanged() && m_notesFile.saveUnattended(activeView()->text()))
        m_changes->markSaved();
}

void MainWindow::writeBackupFile()
{
    // Silent, and the text stays marked changed: the exit must still write the data file.
    if (!m_changes->isChanged())
        return;
    ignoreErrors([&] { m_notesFile.writeBackup(activeView()->text()); });
}

void MainWindow::onSave()
{
    // A failed save says why and leaves the text marked changed.
    m_messages.reportAndContinue([&] { writeDataFile(); });
}
