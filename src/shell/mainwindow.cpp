/*
 * Builds the main window's controls, joins the parts that act on them and passes window events on
 * to those parts. The parts live in one MainWindowParts object. A part takes a plain reference to
 * what exists before it and a callback for what is created later or belongs to the window, so the
 * order of the create calls matters. Size and state changes go to the base class, then to the
 * geometry, then to the layout. The status panel is refilled from the active view, the cursor
 * mode, the word-wrap state and the geometry.
 */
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

MainWindow::MainWindow(std::unique_ptr<MainWindowParts> parts, QWidget *parent)
    : QMainWindow(parent)
    , m_parts(std::move(parts))
{
    // Comes before the controls because resizeEvent and changeEvent use the geometry without
    // testing for it, and the window menu takes a reference to it.
    m_parts->m_geometry = std::make_unique<WindowGeometry>(*this, m_parts->platform().screens);
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Scriblet"));
    createControls();
    // Must precede the parts: the layout callback, WordWrap, EditCommands and ChangeWatcher all
    // use menu actions, most of them dereferenced while the part is being built.
    createMenus();
    createShellParts();
    createParts();
    createEditingParts();
    // While nobody types, the caret rests and the window sleeps.
    new CaretRest(this);
    // Runs once the parts exist, since it takes the key filter's address straight away.
    connectEvents();
    // The window manager sets this property in its own time, so a change to it is the cue to look
    // at the frame sizes again.
    connect(new X11Window::PropertyWatcher(this, this, "_NET_FRAME_EXTENTS"),
        &X11Window::PropertyWatcher::changed, this, [this] { m_parts->geometry().frameChanged(); });
    // A monitor unplugged can leave the window where nothing shows it.
    new ClickFocus(*this, this);
    auto *monitors = new MonitorWatch(this);
    connect(monitors, &MonitorWatch::changing, this, [this] { m_parts->geometry().monitorsChanging(); });
    connect(monitors, &MonitorWatch::changed, this, [this] { m_parts->geometry().keepOnMonitors(); });
    m_parts->platform().boxes.setOwnerWindow(this);
}

// Defined here and not in the header, where MainWindowParts is only declared: unique_ptr needs the
// complete type to delete it.
MainWindow::~MainWindow() = default;

void MainWindow::showAsLoaded()
{
    m_parts->geometry().learnFrameBeforeShow();
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
}

void MainWindow::comeBack()
{
    // Clears the minimised bit alone, so a window that was maximised before comes back maximised:
    // with minimised 1 and maximised 2, state 3 becomes 2.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_parts->views().active().setFocus();
}

void MainWindow::createControls()
{
    m_parts->m_clientArea = new QWidget(this);
    m_parts->clientArea().setObjectName(QStringLiteral("clientArea"));
    // Without this the client area would not paint its own background, and the palette color that
    // setBackColor changes would not show.
    m_parts->clientArea().setAutoFillBackground(true);
    setCentralWidget(&m_parts->clientArea());

    // Created in the order of the form: the wrapped view first.
    m_parts->views()[1] = new TextView(TextView::WordWrapped, &m_parts->clientArea());
    m_parts->views()[1]->setObjectName(QStringLiteral("wrappedView"));
    m_parts->views()[1]->setVisible(false);

    m_parts->m_statusPanel
        = new StatusPanel(m_parts->platform().clock, m_parts->platform().system, &m_parts->clientArea());

    // Index 0 is the unwrapped view and index 1 the wrapped one. Only the wrapped view is hidden
    // above, so the window starts with the unwrapped view showing.
    m_parts->views()[0] = new TextView(TextView::Unwrapped, &m_parts->clientArea());
    m_parts->views()[0]->setObjectName(QStringLiteral("unwrappedView"));

    // Black text on white. The client area gets the same white as the view, so no edge shows
    // around the text.
    m_parts->views()[0]->setForeColor(0);
    m_parts->views()[0]->setBackColor(0xFFFFFF);
    setBackColor(0xFFFFFF);
}

void MainWindow::createShellParts()
{
    // The left-justify state is read through a callback at each use, so the layout keeps no copy
    // that could go stale.
    m_parts->m_layout = std::make_unique<ResizeLayout>(
        ResizeLayout::Controls{*this, m_parts->clientArea(), m_parts->views(), m_parts->statusPanel()},
        m_parts->platform().screens,
        ResizeLayout::Callbacks{[this] { return m_parts->menu().leftJustifyAction->isChecked(); },
            [this] { updateStatusPanel(); }});
    // The notes do not exist yet. The callback looks them up when it is called, so the timer must
    // not fire before the constructor has finished.
    m_parts->m_minuteTimer = std::make_unique<MinuteTimer>(*this, m_parts->views(),
        MinuteTimer::Callbacks{[this] { updateStatusPanel(); }, [this] { m_parts->notes().writeBackup(); }});
    m_parts->m_windowMenu = new WindowMenu(*this, m_parts->geometry());
}

// The commands' parts, each handed what it reads and changes; what belongs
// to the window or to another part comes as a callback.
void MainWindow::createParts()
{
    const auto setTopmostFlag = [this](bool topmost) { setTopmost(topmost); };
    // The next three parts form a chain: PrintJob takes the lines per page and PrintSetup takes
    // the print job, so they are created in this order.
    m_parts->m_linesPerPage = std::make_unique<LinesPerPage>(m_parts->settings(), m_parts->messages());
    m_parts->m_printJob
        = std::make_unique<PrintJob>(m_parts->views(), m_parts->linesPerPage(), m_parts->messages());
    m_parts->m_printSetup = std::make_unique<PrintSetup>(
        m_parts->platform().dialogs, m_parts->views(), m_parts->printJob(), setTopmostFlag);
    m_parts->m_fontsAndColors
        = std::make_unique<FontsAndColors>(m_parts->platform().dialogs, m_parts->views(), m_parts->messages(),
            FontsAndColors::Window{
                [this] { updateStatusPanel(); },
                [this] { m_parts->linesPerPage().reset(); },
                [this](int color) { setBackColor(color); },
                [this](int color) { setForeColor(color); },
            });
    m_parts->m_wordWrap = std::make_unique<WordWrap>(
        m_parts->views(), m_parts->messages(), *m_parts->menu().wordWrapAction,
        *m_parts->menu().leftJustifyAction, [this] { layOut(); }, [this](int color) { setBackColor(color); });
    m_parts->m_help = std::make_unique<Help>(m_parts->platform().help, m_parts->platform().boxes,
        m_parts->platform().keys, m_parts->platform().screens,
        Help::Window{
            this,
            [this] { return m_parts->helpFilePath(); },
            [this] {
                // Gathered on request, because the notes that supply two of these paths are
                // created after Help.
                return Help::Paths{m_parts->notes().file().dataPath(), m_parts->settings().path(),
                    m_parts->notes().file().versions().folder(), m_parts->location().folders.state};
            },
            [this] { m_parts->geometry().setState(WindowGeometry::Minimised); },
            [this] { comeBack(); },
            setTopmostFlag,
        });
}

void MainWindow::createEditingParts()
{
    m_parts->m_cursorMode = std::make_unique<CursorMode>(
        m_parts->views(), m_parts->platform().boxes, [this] { updateStatusPanel(); });
    m_parts->m_keyFilter = std::make_unique<KeyFilter>(m_parts->cursorMode(), m_parts->platform().keys);
    m_parts->m_editCommands = std::make_unique<EditCommands>(m_parts->views(), m_parts->platform().keys,
        m_parts->platform().clock, m_parts->messages(),
        EditActions{*m_parts->menu().clearClipboardAction, *m_parts->menu().cutAction,
            *m_parts->menu().copyAction, *m_parts->menu().pasteAction, *m_parts->menu().deleteAction});
    // Notes takes a reference to this watcher, so the watcher has to come first.
    m_parts->m_changes
        = std::make_unique<ChangeWatcher>(m_parts->messages(), *m_parts->menu().undoAction, *this);
    m_parts->m_notes = std::make_unique<Notes>(m_parts->platform().boxes, m_parts->platform().dialogs,
        m_parts->platform().clock, m_parts->messages(), m_parts->views(), m_parts->changes());
}

void MainWindow::connectEvents()
{
    for (TextView *view : m_parts->views()) {
        // Both views share one filter, and the hidden view is wired as well, so switching views
        // needs no reconnecting.
        view->setKeyFilter(&m_parts->keyFilter());
        connect(
            view, &TextView::contentChanged, this, [this, view] { m_parts->notes().onTextChange(*view); });
        connect(view, &TextView::pasteRefused, this, [this] { m_parts->editCommands().pasteRefused(); });
        // The view's own menu is the Edit menu, with its enabling pass.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            m_parts->editCommands().updateMenu();
            // A scrolling view reports the point in its viewport's coordinates, so the viewport
            // does the mapping; the outer widget would be off by its border.
            m_parts->menu().editMenu->exec(view->viewport()->mapToGlobal(at));
        });
    }
    // Brings the items up to date when the menu is opened by a route other than a view's context
    // menu.
    connect(m_parts->menu().editMenu, &QMenu::aboutToShow, this,
        [this] { m_parts->editCommands().updateMenu(); });
    connect(&m_parts->statusPanel(), &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { m_parts->windowMenu().exec(m_parts->statusPanel().mapToGlobal(at)); });
}

int MainWindow::backColor() const
{
    // The palette is the only store of this color; no member keeps a copy that would have to be
    // matched.
    return colorValue(m_parts->clientArea().palette().color(QPalette::Window));
}

void MainWindow::setBackColor(int color)
{
    // Works on a copy, since a widget takes a palette change only through setPalette. The other
    // color roles stay as they were.
    QPalette p = m_parts->clientArea().palette();
    p.setColor(QPalette::Window, colorFromValue(color));
    m_parts->clientArea().setPalette(p);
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
    // Resize and state events can arrive while the window is still being built, before the layout
    // exists; they are then passed over.
    if (m_parts->m_layout)
        m_parts->layout().layOut();
}

void MainWindow::updateStatusPanel()
{
    // Needs the cursor mode and the word wrap, which are created after the layout, so it must not
    // be called before createEditingParts has run.
    const TextView &view = m_parts->views().active();
    m_parts->statusPanel().setTextFont(view.fontName(), view.fontSize());
    m_parts->statusPanel().setCursorMode(m_parts->cursorMode().word());
    m_parts->statusPanel().setWordWrap(m_parts->wordWrap().tag());
    m_parts->statusPanel().setMaximised(m_parts->geometry().state() == WindowGeometry::Maximised);
    // Comes last, after the values it is to show have been handed over.
    m_parts->statusPanel().refresh();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The geometry takes note of the new size before the layout and its callbacks run.
    m_parts->geometry().windowResized();
    layOut();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // By the time this event arrives the window already has its new state, so the geometry can
        // read it directly.
        m_parts->geometry().windowStateChanged();
        layOut();
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Covers a window that is shown without a resize just before it.
    layOut();
}
