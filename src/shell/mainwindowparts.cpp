/*
 * Holds the constructor and destructor, which need the complete part classes that the header only
 * declares.
 */
#include "shell/mainwindowparts.h"

#include "appearance/fontsandcolors.h"
#include "appearance/help.h"
#include "appearance/wordwrap.h"
#include "editing/changewatcher.h"
#include "editing/cursormode.h"
#include "editing/editcommands.h"
#include "editing/keyfilter.h"
#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "shell/minutetimer.h"
#include "shell/notes.h"
#include "shell/resizelayout.h"
#include "shell/windowgeometry.h"
#include "store/settings.h"

// m_find is given m_views and m_messages, so both must stay declared before it. The other
// unique_ptr parts stay null until the window creates them.
MainWindowParts::MainWindowParts(const Platform &platform, const ProgramLocation &location)
    : m_platform(platform)
    , m_location(location)
    , m_messages(platform.boxes)
    , m_find(m_views, platform.boxes, m_messages)
    , m_settings(std::make_unique<Settings>())
{
}

MainWindowParts::~MainWindowParts() = default;
