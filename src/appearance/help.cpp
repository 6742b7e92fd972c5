#include "appearance/help.h"

#include "appearance/aboutbox.h"
#include "platform/platform.h"

Help::Help(Platform &platform, Window window)
    : m_platform(platform)
    , m_window(std::move(window))
{
}

void Help::showContents()
{
    // The window makes way for the help, and comes back when the reader
    // closes it.
    m_window.minimise();
    m_platform.openHelp(m_window.helpFile(), m_window.comeBack);
}

void Help::close()
{
    m_platform.quitHelp();
}

void Help::showAbout()
{
    m_platform.beforeBlocking();
    // The box, not the window, is the one above all others while it is open.
    m_window.setTopmost(false);
    // The box fills itself in and centres itself as it is created.
    auto *box = new AboutBox(m_platform, m_window.owner);
    box->setTopmost(true);
    // Reaches the box once it is shown and has the focus.
    m_platform.sendKeys(QStringLiteral("{TAB}"), false);
    bool helpAsked = false;
    QObject::connect(box, &AboutBox::helpAsked, [&helpAsked] { helpAsked = true; });
    // The box deletes itself when it closes.
    box->exec();
    m_window.setTopmost(true);
    if (helpAsked)
        showContents();
}
