#include "shell/mainwindow.h"
#include "shell/mainwindowparts.h"

#include "appearance/help.h"
#include "files/writerthread.h"
#include "shell/minutetimer.h"
#include "shell/notes.h"
#include "shell/signalwatchdog.h"
#include "shell/windowgeometry.h"
#include "store/settings.h"
#include "values/fontproperties.h"
#include "widgets/textview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

void MainWindow::onExit()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_ending || runExitSequence(true)) {
        event->accept();
        return;
    }
    event->ignore();
}

void MainWindow::closeUnattended()
{
    if (m_ending || m_exitRunning)
        return;
    runExitSequence(false);
}

bool MainWindow::runExitSequence(bool interactive)
{
    if (m_exitRunning)
        return false;
    const WindowGeometry::State state = m_parts->geometry().state();
    // The text is written before the window is touched: a display that hangs
    // or has gone away must not hold up or stop the save. While a question
    // or failure shows, a signal or the session end can still end the program.
    if (interactive && !m_parts->notes().saveAnswered())
        return false; // the text stays in the window
    if (m_ending)
        return true;
    m_exitRunning = true;
    if (!interactive)
        m_parts->notes().saveUnattended();
    ignoreErrors([&] { writeSettings(state); });
    m_parts->help().close();
    endNow();
    return true;
}

// The end waits for the disk as long as a signal waits for the window.
static_assert(WriterThread::ExitWaitMs == SignalWatchdog::GraceMs);

void MainWindow::saveBeforeDisplayLoss()
{
    if (m_ending || m_savedForDisplayLoss)
        return;
    m_savedForDisplayLoss = true;
    m_parts->notes().saveUnattended();
    ignoreErrors([&] { writeSettings(m_parts->geometry().state()); });
    // The process ends right after this, without the parts' destructors.
    m_parts->notes().writes().finish(WriterThread::ExitWaitMs);
}

void MainWindow::saveWhileStuck()
{
    m_parts->notes().recovery().writeLatestNow();
}

void MainWindow::writeSettings(WindowGeometry::State state)
{
    // Gathered here, written in one rewrite on the writer's thread.
    const Settings s = m_parts->settings().collecting();
    if (state == WindowGeometry::Normal) {
        ignoreErrors([&] { s.setHeight(m_parts->geometry().outerTwips().height()); });
        ignoreErrors([&] { s.setWidth(m_parts->geometry().outerTwips().width()); });
    }
    TextView *view = &m_parts->views().active();
    ignoreErrors([&] { s.setForeColor(view->foreColor()); });
    ignoreErrors([&] { s.setBackColor(view->backColor()); });
    copyFont(*view, s, [](auto step) { ignoreErrors(step); });
    ignoreErrors([&] { s.setLeftJustify(m_parts->menu().leftJustifyAction->isChecked()); });
    ignoreErrors([&] { s.setWordWrap(m_parts->menu().wordWrapAction->isChecked()); });
    m_parts->notes().writes().submit(s.path(), [s] { ignoreErrors([&] { s.commit(); }); });
}

void MainWindow::onQuickExit()
{
    const int answer = m_parts->messages().show(QStringLiteral("Exit without saving current Scriblet data?"),
        MessageBox::YesNo + MessageBox::Question + MessageBox::DefaultButton2);
    if (answer == MessageBox::IdNo)
        return;
    // The data file is not written: the text typed since the last write is
    // kept as an earlier version only.
    m_parts->notes().keepUnsaved();
    m_parts->help().close();
    endNow();
}

void MainWindow::endNow()
{
    m_ending = true;
    // A command still waiting (a print that waits for the print service)
    // ends without a word.
    m_parts->messages().silence();
    m_parts->minuteTimer().stop();
    hide();
    // The window is gone from the screen while the backup and the settings
    // reach the disk.
    m_parts->notes().writes().finish(WriterThread::ExitWaitMs);
    emit programEnded();
}
