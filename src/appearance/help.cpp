#include "appearance/help.h"

#include "appearance/aboutbox.h"
#include "files/pathtext.h"
#include "platform/helpengine.h"
#include "platform/keysender.h"
#include "platform/messageboxes.h"

#include <QFileInfo>

Help::Help(HelpEngine &engine, MessageBoxes &boxes, KeySender &keys, const Screens &screens, Window window)
    : m_engine(engine)
    , m_boxes(boxes)
    , m_keys(keys)
    , m_screens(screens)
    , m_window(std::move(window))
{
}

void Help::showContents()
{
    open({});
}

void Help::showFirstRun()
{
    open(m_window.comeBack);
}

void Help::open(std::function<void()> showNotepad)
{
    // The window makes way for the help, and comes back when the reader
    // closes it.
    m_window.minimise();
    HelpPage shown = page();
    shown.showNotepad = std::move(showNotepad);
    m_engine.openHelp(shown, m_window.comeBack);
}

HelpPage Help::page() const
{
    const Paths paths = m_window.paths();
    return HelpPage{m_window.helpFile(),
        {
            {QStringLiteral("data-folder"), PathText::shown(QFileInfo(paths.dataFile).absolutePath())},
            {QStringLiteral("data-file"), PathText::shown(paths.dataFile)},
            {QStringLiteral("versions-folder"), PathText::shown(paths.versionsFolder)},
            {QStringLiteral("state-folder"), PathText::shown(paths.stateFolder)},
            {QStringLiteral("data-file-sh"), PathText::forShell(paths.dataFile)},
            {QStringLiteral("settings-file-sh"), PathText::forShell(paths.settingsFile)},
        },
        {}};
}

void Help::close()
{
    m_engine.quitHelp();
}

void Help::showAbout()
{
    m_boxes.beforeBlocking();
    // The box, not the window, is the one above all others while it is open.
    m_window.setTopmost(false);
    // The box fills itself in and centres itself as it is created.
    auto *box = new AboutBox(m_screens, m_window.owner);
    box->setTopmost(true);
    // Reaches the box once it is shown and has the focus.
    m_keys.sendKeys(QStringLiteral("{TAB}"), false);
    bool helpAsked = false;
    QObject::connect(box, &AboutBox::helpAsked, [&helpAsked] { helpAsked = true; });
    // The box deletes itself when it closes.
    box->exec();
    m_window.setTopmost(true);
    if (helpAsked)
        showContents();
}
