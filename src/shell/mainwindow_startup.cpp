#include "shell/mainwindow.h"

#include "appearance/help.h"
#include "appearance/wordwrap.h"
#include "editing/changewatcher.h"
#include "editing/cursormode.h"
#include "files/atomicfile.h"
#include "files/pathtext.h"
#include "files/regularfile.h"
#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "shell/minutetimer.h"
#include "shell/notes.h"
#include "shell/statuspanel.h"
#include "shell/windowgeometry.h"
#include "shell/windowmenu.h"
#include "store/notesfile.h"
#include "store/programfile.h"
#include "store/settings.h"
#include "store/welcometext.h"
#include "values/fontproperties.h"
#include "values/linebreak.h"
#include "widgets/textview.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString AppTitle = QStringLiteral("Scriblet");

/// Copies the data and settings files found in a folder the program cannot
/// write into its own folder, where they are used and saved from then on.
/// Nothing is copied once the own folder holds notes. False when there was
/// nothing to take over.
bool takeOverNotes(const ProgramLocation &location, const QString &dataFilePath, const QString &iniFilePath)
{
    const QString notes = programFilePath(location.readOnlyNotesDirectory, location.name, ".dat");
    if (location.readOnlyNotesDirectory.isEmpty() || QFileInfo::exists(dataFilePath)
        || !QFileInfo(notes).isFile())
        return false;
    // A settings file is a few hundred bytes and a data file loads up to
    // 32000: one above that (up to the limit) is copied as it is, so that the
    // load refuses it as usual.
    constexpr qint64 limit = 1 << 20;
    const QString settings = programFilePath(location.readOnlyNotesDirectory, location.name, ".ini");
    if (QFileInfo(settings).isFile() && !QFileInfo::exists(iniFilePath))
        AtomicFile::write(iniFilePath, RegularFile::read(settings, limit));
    AtomicFile::write(dataFilePath, RegularFile::read(notes, limit));
    return true;
}

/// Why no file can be written in folder; empty when one can. For a folder
/// that could not be made, the reason is its nearest existing parent's.
QString unwritableBecause(const QString &folder)
{
    QByteArray path = QFile::encodeName(folder);
    if (::access(path.constData(), W_OK | X_OK) == 0)
        return QString();
    int error = errno;
    for (qsizetype slash = path.lastIndexOf('/'); error == ENOENT && slash > 0;
         slash = path.lastIndexOf('/')) {
        path.truncate(slash);
        if (::access(path.constData(), W_OK | X_OK) == 0)
            break; // the parent can be written: the folder itself is missing
        error = errno;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

/// What the user is told at start when the notes can be kept nowhere.
QString notesCannotBeKept(const ProgramLocation &location)
{
    const QString why = unwritableBecause(location.directory);
    if (why.isEmpty())
        return QString();
    const QString where = location.programDirectoryReadOnly
        ? QStringLiteral("neither the program's folder %1 nor %2 can be written")
              .arg(PathText::shown(location.helpDirectory), PathText::shown(location.directory))
        : QStringLiteral("%1 cannot be written").arg(PathText::shown(location.directory));
    return QStringLiteral("The notes cannot be kept: %1 (%2).").arg(where, why) + LineBreak
        + QStringLiteral("What is typed now is lost when Scriblet ends.");
}

/// What the user is told at start when the text as it is typed cannot be
/// kept in the usual state folder: where it is kept instead, or that a kill
/// loses it.
QString recoveryPlace(const NotesFolders &folders)
{
    if (folders.stateProblem.isEmpty())
        return QString();
    const QString instead = folders.stateFallback
        ? QStringLiteral("The text as it is typed is kept in %1 instead until the session ends.")
              .arg(PathText::shown(folders.state))
        : QStringLiteral(
            "The text as it is typed cannot be kept: if Scriblet is killed, what was typed since "
            "the last save is lost.");
    return folders.stateProblem + QLatin1Char('.') + LineBreak + instead;
}

} // namespace

bool MainWindow::startUp()
{
    // Every step below reports its failure and startup goes on.
    // The operating system's minor version picks the title and the default background.
    m_messages.reportAndContinue(
        [&] { m_osMinorVersion = int((m_platform.system.osVersion() & 0xFFFF) / 256); });
    if (m_osMinorVersion == 95)
        m_messages.setTitle(QStringLiteral("     ") + AppTitle);
    else
        m_messages.setTitle(AppTitle + QStringLiteral("        "));
    // A second copy beeps, says so above all windows, brings the running
    // copy's window back and ends before touching any file.
    if (m_platform.singleCopy.anotherInstanceRunning(
            programFilePath(m_location.directory, m_location.name, ".dat"))) {
        m_platform.boxes.beep();
        setTopmost(true);
        m_messages.show(AppTitle + QStringLiteral(" is already running."), MessageBox::Exclamation);
        // Then the running copy's window comes back, so that the user finds it.
        m_platform.singleCopy.bringBackRunningCopy();
        return false;
    }
    // A later start brings this window back.
    m_platform.singleCopy.whenAskedToComeBack([this] { comeBack(); });
    // A wide screen spaces the status line's fields further apart.
    m_messages.reportAndContinue([&] {
        const int screenPixels
            = m_platform.screens.screenSizeTwips().width() / m_platform.screens.twipsPerPixelX();
        m_statusPanel->setGap(screenPixels > 750 ? 8 : 5);
    });
    // The program's files, named after it and kept in its directory.
    m_notes->setLocation(m_location.directory, m_location.name, m_location.folders);
    m_helpFilePath = programFilePath(m_location.helpDirectory, m_location.name, ".hlp");
    *m_settings = Settings(programFilePath(m_location.directory, m_location.name, ".ini"));
    // This copy owns the notes now: a write of a killed copy is finished or
    // undone, or kept beside a version another program wrote since.
    const QStringList overtaken = m_notes->file().recoverInterruptedWrites();
    if (AtomicFile::recoverInterruptedWrite(m_settings->path()))
        AtomicFile::discardPendingRewrite(m_settings->path()); // the settings file is newer
    for (const QString &message : overtaken)
        m_messages.show(message, MessageBox::Exclamation);
    // Notes beside a program whose folder cannot be written are used, and
    // the user is told where they are kept now.
    m_messages.reportAndContinue([&] {
        if (takeOverNotes(m_location, m_notes->file().dataPath(), m_settings->path()))
            m_messages.show(QStringLiteral("The folder %1 cannot be written, so the notes found there are "
                                           "kept in %2 from now on.")
                                .arg(PathText::shown(m_location.readOnlyNotesDirectory),
                                    PathText::shown(m_location.directory)),
                MessageBox::Information);
    });
    m_messages.reportAndContinue([&] { m_settings->check(); });
    // Said before anything is typed: where nothing can be written, the notes
    // are lost at the end.
    if (const QString problem = notesCannotBeKept(m_location); !problem.isEmpty())
        m_messages.show(problem, MessageBox::Exclamation);
    if (const QString problem = recoveryPlace(m_location.folders); !problem.isEmpty())
        m_messages.show(problem, MessageBox::Exclamation);
    // The unwrapped view is active, nothing is changed and no selection is printed.
    m_views.setActiveIndex(0);
    m_changes->markSaved();
    m_printJob->clearSelectionOnly();
    // Word wrap as it was left: the wrapped view is shown instead of the other.
    m_messages.reportAndContinue([&] { m_wordWrap->start(m_settings->wordWrap()); });
    // The view not shown starts with the welcome text.
    TextView *hidden = m_views[1 - m_views.activeIndex()];
    m_messages.reportAndContinue([&] { hidden->setText(welcomeText()); });
    // The shown view gets the notes, or the welcome text when there are none
    // or they cannot be read; a data file too long ends the program.
    if (!m_notes->load())
        return false;
    // Text a run that ended without saving left behind is offered back.
    m_notes->offerRecovered();
    m_notes->showKeptTextNotices();
    // From now on the window follows the versions other computers and programs save.
    m_notes->followOutside();
    // The window's height, then its width.
    const QSize screen = m_platform.screens.screenSizeTwips();
    m_messages.reportAndContinue([&] { m_geometry->setOuterHeight(m_settings->height(screen)); });
    m_messages.reportAndContinue([&] { m_geometry->setOuterWidth(m_settings->width(screen)); });
    // The active view's font and colors; the window takes the text's background.
    TextView *view = &m_views.active();
    copyFont(*m_settings, *view, [&](auto step) { m_messages.reportAndContinue(step); });
    m_messages.reportAndContinue([&] { view->setForeColor(m_settings->foreColor()); });
    m_messages.reportAndContinue([&] { view->setBackColor(m_settings->backColor(m_osMinorVersion)); });
    m_messages.reportAndContinue([&] { setBackColor(view->backColor()); });
    m_messages.reportAndContinue([&] { m_menu.leftJustifyAction->setChecked(m_settings->leftJustify()); });
    // The lines per page measured for the printer, if any.
    m_messages.reportAndContinue([&] { m_linesPerPage->readSetting(); });
    // Centred on the screen.
    m_messages.reportAndContinue([&] { m_geometry->centre(); });
    // The first run, without a settings file, opens the help contents.
    if (!m_settings->exists())
        m_help->showFirstRun();
    // Typing starts in insert mode.
    m_cursorMode->start();
    // The minute timer's first tick comes a second from now.
    m_minuteTimer->start();
    m_windowMenu->showCloseSaves();
    return true;
}
