#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "shell/minutetimer.h"
#include "store/settings.h"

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
    if (m_ending || m_unloading)
        return;
    runExitSequence(false);
}

bool MainWindow::runExitSequence(bool interactive)
{
    if (m_unloading)
        return false;
    const int state = windowStateValue();
    // The text is written before the window is touched: a display that hangs
    // or has gone away must not hold up or stop the save. While a question
    // or failure shows, a signal or the session end can still end the program.
    if (interactive && !saveAnswered())
        return false; // the text stays in the window
    if (m_ending)
        return true;
    m_unloading = true;
    if (!interactive)
        saveUnattended();
    ignoreErrors([&] { writeSettings(state); });
    closeHelp();
    endNow();
    return true;
}

bool MainWindow::saveAnswered()
{
    if (!textChanged)
        return true;
    // An unchanged text is older than the version another program wrote.
    if (!textDiffersFromDisk() && !dataFileUnreadable && m_diskVersion.changedOutside(dataFilePath))
        return true;
    try {
        return writeDataFile();
    } catch (const PlatformError &e) {
        m_messages.report(e.description());
        return false;
    }
}

void MainWindow::saveBeforeDisplayLoss()
{
    if (m_ending || m_savedForDisplayLoss)
        return;
    m_savedForDisplayLoss = true;
    saveUnattended();
    ignoreErrors([&] { writeSettings(windowStateValue()); });
}

void MainWindow::writeSettings(int state)
{
    const Settings &s = *m_settings;
    if (state == 0) {
        ignoreErrors([&] { s.writeInt(Settings::Height, heightTwips()); });
        ignoreErrors([&] { s.writeInt(Settings::Width, widthTwips()); });
    }
    TextView *view = activeView();
    ignoreErrors([&] { s.writeInt(Settings::Forecolor, view->foreColor()); });
    ignoreErrors([&] { s.writeInt(Settings::Backcolor, view->backColor()); });
    ignoreErrors([&] { s.writeText(Settings::fontName, view->fontName()); });
    ignoreErrors([&] { s.writeSingle(Settings::fontSize, view->fontSize()); });
    ignoreErrors([&] { s.writeFlag(Settings::fontBold, view->fontBold()); });
    ignoreErrors([&] { s.writeFlag(Settings::fontItalic, view->fontItalic()); });
    ignoreErrors([&] { s.writeFlag(Settings::LeftJustify, leftJustifyAction->isChecked()); });
    ignoreErrors([&] { s.writeFlag(Settings::WordWrap, wordWrapAction->isChecked()); });
}

void MainWindow::onQuickExit()
{
    const int answer = m_messages.show(QStringLiteral("Exit without saving current Scriblet data?"),
        MessageBox::YesNo + MessageBox::Question + MessageBox::DefaultButton2);
    if (answer == MessageBox::IdNo)
        return;
    // Nothing is written: the text typed since the last write is given up.
    closeHelp();
    endNow();
}

void MainWindow::endNow()
{
    m_ending = true;
    m_minuteTimer->stop();
    hide();
    emit programEnded();
}
