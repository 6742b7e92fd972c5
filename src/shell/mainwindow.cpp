#include "shell/mainwindow.h"

#include "appearance/fontsandcolors.h"
#include "appearance/help.h"
#include "appearance/wordwrap.h"
#include "desktop/clickfocus.h"
#include "desktop/monitorwatch.h"
#include "desktop/topmost.h"
#include "desktop/x11window.h"
#include "editing/changewatcher.h"
#include "editing/cursormode.h"
#include "editing/editcommands.h"
#include "editing/keyfilter.h"
#include "platform/platform.h"
#include "printing/linesperpage.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "shell/mainwindowparts.h"
#include "shell/minutetimer.h"
#include "shell/notes.h"
#include "shell/resizelayout.h"
#include "shell/statuspanel.h"
#include "shell/windowgeometry.h"
#include "shell/windowmenu.h"
#include "store/settings.h"
#include "values/colorvalue.h"
#include "widgets/caretrest.h"
#include "widgets/textview.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

MainWindow::MainWindow(const Platform &platform, const ProgramLocation &location, QWidget *parent)
    : QMainWindow(parent)
    , m_platform(platform)
    , m_messages(platform.boxes)
    , m_find(m_views, platform.boxes, m_messages)
    , m_location(location)
    , m_settings(std::make_unique<Settings>())
    , m_geometry(std::make_unique<WindowGeometry>(*this, platform.screens))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Scriblet"));
    createControls();
    createMenus();
    createShellParts();
    createParts();
    createEditingParts();
    // While nobody types, the caret rests and the window sleeps.
    new CaretRest(this);
    connectEvents();
    connect(new X11Window::PropertyWatcher(this, this, "_NET_FRAME_EXTENTS"),
        &X11Window::PropertyWatcher::changed, this, [this] { m_geometry->frameChanged(); });
    // A monitor unplugged can leave the window where nothing shows it.
    new ClickFocus(*this, this);
    auto *monitors = new MonitorWatch(this);
    connect(monitors, &MonitorWatch::changing, this, [this] { m_geometry->monitorsChanging(); });
    connect(monitors, &MonitorWatch::changed, this, [this] { m_geometry->keepOnMonitors(); });
    m_platform.boxes.setOwnerWindow(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::showAsLoaded()
{
    m_geometry->learnFrameBeforeShow();
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
}

void MainWindow::comeBack()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_views.active().setFocus();
}

void MainWindow::createControls()
{
    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->setAutoFillBackground(true);
    setCentralWidget(m_clientArea);

    // Created in the order of the form: the wrapped view first.
    m_views[1] = new TextView(TextView::WordWrapped, m_clientArea);
    m_views[1]->setObjectName(QStringLiteral("wrappedView"));
    m_views[1]->setVisible(false);

    m_statusPanel = new StatusPanel(m_platform.clock, m_platform.system, m_clientArea);

    m_views[0] = new TextView(TextView::Unwrapped, m_clientArea);
    m_views[0]->setObjectName(QStringLiteral("unwrappedView"));

    m_views[0]->setForeColor(0);
    m_views[0]->setBackColor(0xFFFFFF);
    setBackColor(0xFFFFFF);
}

void MainWindow::createShellParts()
{
    m_layout = std::make_unique<ResizeLayout>(
        ResizeLayout::Controls{*this, *m_clientArea, m_views, *m_statusPanel}, m_platform.screens,
        ResizeLayout::Callbacks{
            [this] { return m_menu.leftJustifyAction->isChecked(); }, [this] { updateStatusPanel(); }});
    m_minuteTimer = std::make_unique<MinuteTimer>(*this, m_views,
        MinuteTimer::Callbacks{[this] { updateStatusPanel(); }, [this] { m_notes->writeBackup(); }});
    m_windowMenu = new WindowMenu(*this, *m_geometry);
}

// The commands' parts, each handed what it reads and changes; what belongs
// to the window or to another part comes as a callback.
void MainWindow::createParts()
{
    const auto setTopmostFlag = [this](bool topmost) { setTopmost(topmost); };
    m_linesPerPage = std::make_unique<LinesPerPage>(*m_settings, m_messages);
    m_printJob = std::make_unique<PrintJob>(m_views, *m_linesPerPage, m_messages);
    m_printSetup = std::make_unique<PrintSetup>(m_platform.dialogs, m_views, *m_printJob, setTopmostFlag);
    m_fontsAndColors = std::make_unique<FontsAndColors>(m_platform.dialogs, m_views, m_messages,
        FontsAndColors::Window{
            [this] { updateStatusPanel(); },
            [this] { m_linesPerPage->reset(); },
            [this](int color) { setBackColor(color); },
            [this](int color) { setForeColor(color); },
        });
    m_wordWrap = std::make_unique<WordWrap>(
        m_views, m_messages, *m_menu.wordWrapAction, *m_menu.leftJustifyAction, [this] { layOut(); },
        [this](int color) { setBackColor(color); });
    m_help = std::make_unique<Help>(m_platform.help, m_platform.boxes, m_platform.keys, m_platform.screens,
        Help::Window{
            this,
            [this] { return m_helpFilePath; },
            [this] {
                return Help::Paths{m_notes->file().dataPath(), m_settings->path(),
                    m_notes->file().versions().folder(), m_location.folders.state};
            },
            [this] { m_geometry->setState(WindowGeometry::Minimised); },
            [this] { comeBack(); },
            setTopmostFlag,
        });
}

void MainWindow::createEditingParts()
{
    m_cursorMode = std::make_unique<CursorMode>(m_views, m_platform.boxes, [this] { updateStatusPanel(); });
    m_keyFilter = std::make_unique<KeyFilter>(*m_cursorMode, m_platform.keys);
    m_editCommands = std::make_unique<EditCommands>(m_views, m_platform.keys, m_platform.clock, m_messages,
        EditActions{*m_menu.clearClipboardAction, *m_menu.cutAction, *m_menu.copyAction, *m_menu.pasteAction,
            *m_menu.deleteAction});
    m_changes = std::make_unique<ChangeWatcher>(m_messages, *m_menu.undoAction, *this);
    m_notes = std::make_unique<Notes>(
        m_platform.boxes, m_platform.dialogs, m_platform.clock, m_messages, m_views, *m_changes);
}

void MainWindow::connectEvents()
{
    for (TextView *view : m_views) {
        view->setKeyFilter(m_keyFilter.get());
        connect(view, &TextView::contentChanged, this, [this, view] { m_notes->onTextChange(*view); });
        connect(view, &TextView::pasteRefused, this, [this] { m_editCommands->pasteRefused(); });
        // The view's own menu is the Edit menu, with its enabling pass.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            m_editCommands->updateMenu();
            m_menu.editMenu->exec(view->viewport()->mapToGlobal(at));
        });
    }
    connect(m_menu.editMenu, &QMenu::aboutToShow, this, [this] { m_editCommands->updateMenu(); });
    connect(m_statusPanel, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { m_windowMenu->exec(m_statusPanel->mapToGlobal(at)); });
}

MainWindowParts MainWindow::parts()
{
    return MainWindowParts{m_platform, m_messages, m_menu, m_views, *m_clientArea, *m_statusPanel,
        *m_geometry, *m_minuteTimer, *m_windowMenu, *m_settings, *m_notes, m_find, *m_cursorMode,
        *m_editCommands, *m_changes, *m_linesPerPage, *m_printJob, *m_printSetup, *m_fontsAndColors,
        *m_wordWrap, *m_help, m_helpFilePath};
}

int MainWindow::backColor() const
{
    return colorValue(m_clientArea->palette().color(QPalette::Window));
}

void MainWindow::setBackColor(int color)
{
    QPalette p = m_clientArea->palette();
    p.setColor(QPalette::Window, colorFromValue(color));
    m_clientArea->setPalette(p);
}

void MainWindow::setTopmost(bool topmost)
{
    Topmost::set(*this, topmost);
}

bool MainWindow::isTopmost() const
{
    return Topmost::isSet(*this);
}

void MainWindow::layOut()
{
    if (m_layout)
        m_layout->layOut();
}

void MainWindow::updateStatusPanel()
{
    const TextView &view = m_views.active();
    m_statusPanel->setTextFont(view.fontName(), view.fontSize());
    m_statusPanel->setCursorMode(m_cursorMode->word());
    m_statusPanel->setWordWrap(m_wordWrap->tag());
    m_statusPanel->setMaximised(m_geometry->state() == WindowGeometry::Maximised);
    m_statusPanel->refresh();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_geometry->windowResized();
    layOut();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        m_geometry->windowStateChanged();
        layOut();
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    layOut();
}
