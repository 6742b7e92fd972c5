#include "shell/mainwindow.h"
#include "shell/mainwindowparts.h"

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
    m_parts->messages().reportAndContinue(
        [&] { m_osMinorVersion = int((m_parts->platform().system.osVersion() & 0xFFFF) / 256); });
    if (m_osMinorVersion == 95)
        m_parts->messages().setTitle(QStringLiteral("     ") + AppTitle);
    else
        m_parts->messages().setTitle(AppTitle + QStringLiteral("        "));
    // A second copy beeps, says so above all windows, brings the running
    // copy's window back and ends before touching any file.
    if (m_parts->platform().singleCopy.anotherInstanceRunning(
            programFilePath(m_parts->location().directory, m_parts->location().name, ".dat"))) {
        m_parts->platform().boxes.beep();
        setTopmost(true);
        m_parts->messages().show(AppTitle + QStringLiteral(" is already running."), MessageBox::Exclamation);
        // Then the running copy's window comes back, so that the user finds it.
        m_parts->platform().singleCopy.bringBackRunningCopy();
        return false;
    }
    // A later start brings this window back.
    m_parts->platform().singleCopy.whenAskedToComeBack([this] { comeBack(); });
    // A wide screen spaces the status line's fields further apart.
    m_parts->messages().reportAndContinue([&] {
        const int screenPixels = m_parts->platform().screens.screenSizeTwips().width()
            / m_parts->platform().screens.twipsPerPixelX();
        m_parts->statusPanel().setGap(screenPixels > 750 ? 8 : 5);
    });
    // The program's files, named after it and kept in its directory.
    m_parts->notes().setLocation(
        m_parts->location().directory, m_parts->location().name, m_parts->location().folders);
    m_parts->m_helpFilePath
        = programFilePath(m_parts->location().helpDirectory, m_parts->location().name, ".hlp");
    m_parts->settings()
        = Settings(programFilePath(m_parts->location().directory, m_parts->location().name, ".ini"));
    // This copy owns the notes now: a write of a killed copy is finished or
    // undone, or kept beside a version another program wrote since.
    const QStringList overtaken = m_parts->notes().file().recoverInterruptedWrites();
    if (AtomicFile::recoverInterruptedWrite(m_parts->settings().path()))
        AtomicFile::discardPendingRewrite(m_parts->settings().path()); // the settings file is newer
    for (const QString &message : overtaken)
        m_parts->messages().show(message, MessageBox::Exclamation);
    // Notes beside a program whose folder cannot be written are used, and
    // the user is told where they are kept now.
    m_parts->messages().reportAndContinue([&] {
        if (takeOverNotes(
                m_parts->location(), m_parts->notes().file().dataPath(), m_parts->settings().path()))
            m_parts->messages().show(
                QStringLiteral("The folder %1 cannot be written, so the notes found there are "
                               "kept in %2 from now on.")
                    .arg(PathText::shown(m_parts->location().readOnlyNotesDirectory),
                        PathText::shown(m_parts->location().directory)),
                MessageBox::Information);
    });
    m_parts->messages().reportAndContinue([&] { m_parts->settings().check(); });
    // Said before anything is typed: where nothing can be written, the notes
    // are lost at the end.
    if (const QString problem = notesCannotBeKept(m_parts->location()); !problem.isEmpty())
        m_parts->messages().show(problem, MessageBox::Exclamation);
    if (const QString problem = recoveryPlace(m_parts->location().folders); !problem.isEmpty())
        m_parts->messages().show(problem, MessageBox::Exclamation);
    // The unwrapped view is active, nothing is changed and no selection is printed.
    m_parts->views().setActiveIndex(0);
    m_parts->changes().markSaved();
    m_parts->printJob().clearSelectionOnly();
    // Word wrap as it was left: the wrapped view is shown instead of the other.
    m_parts->messages().reportAndContinue([&] { m_parts->wordWrap().start(m_parts->settings().wordWrap()); });
    // The view not shown starts with the welcome text.
    TextView *hidden = m_parts->views()[1 - m_parts->views().activeIndex()];
    m_parts->messages().reportAndContinue([&] { hidden->setText(welcomeText()); });
    // The shown view gets the notes, or the welcome text when there are none
    // or they cannot be read; a data file too long ends the program.
    if (!m_parts->notes().load())
        return false;
    // Text a run that ended without saving left behind is offered back.
    m_parts->notes().offerRecovered();
    m_parts->notes().showKeptTextNotices();
    // From now on the window follows the versions other computers and programs save.
    m_parts->notes().followOutside();
    // The window's height, then its width.
    const QSize screen = m_parts->platform().screens.screenSizeTwips();
    m_parts->messages().reportAndContinue(
        [&] { m_parts->geometry().setOuterHeight(m_parts->settings().height(screen)); });
    m_parts->messages().reportAndContinue(
        [&] { m_parts->geometry().setOuterWidth(m_parts->settings().width(screen)); });
    // The active view's font and colors; the window takes the text's background.
    TextView *view = &m_parts->views().active();
    copyFont(m_parts->settings(), *view, [&](auto step) { m_parts->messages().reportAndContinue(step); });
    m_parts->messages().reportAndContinue([&] { view->setForeColor(m_parts->settings().foreColor()); });
    m_parts->messages().reportAndContinue(
        [&] { view->setBackColor(m_parts->settings().backColor(m_osMinorVersion)); });
    m_parts->messages().reportAndContinue([&] { setBackColor(view->backColor()); });
    m_parts->messages().reportAndContinue(
        [&] { m_parts->menu().leftJustifyAction->setChecked(m_parts->settings().leftJustify()); });
    // The lines per page measured for the printer, if any.
    m_parts->messages().reportAndContinue([&] { m_parts->linesPerPage().readSetting(); });
    // Centred on the screen.
    m_parts->messages().reportAndContinue([&] { m_parts->geometry().centre(); });
    // The first run, without a settings file, opens the help contents.
    if (!m_parts->settings().exists())
        m_parts->help().showFirstRun();
    // Typing starts in insert mode.
    m_parts->cursorMode().start();
    // The minute timer's first tick comes a second from now.
    m_parts->minuteTimer().start();
    m_parts->windowMenu().showCloseSaves();
    return true;
}
