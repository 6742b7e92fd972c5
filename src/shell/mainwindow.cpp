#include "shell/mainwindow.h"

#include "appearance/fontsandcolours.h"
#include "appearance/help.h"
#include "appearance/programicon.h"
#include "appearance/wordwrap.h"
#include "platform/platform.h"
#include "platform/textview.h"
#include "platform/topmost.h"
#include "platform/x11window.h"
#include "printing/printconfig.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "shell/geometry.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

MainWindow::MainWindow(Platform &platform, const ProgramLocation &location, QWidget *parent)
    : QMainWindow(parent)
    , m_platform(platform)
    , m_messages(platform)
    , m_find(m_views, platform, m_messages)
    , m_location(location)
    , m_settings(std::make_unique<Settings>())
    , m_geometry(std::make_unique<WindowGeometry>(*this))
    , m_notesFile(platform)
{
    setObjectName(QStringLiteral("frmScriblet"));
    setWindowTitle(QStringLiteral("Scriblet"));
    setWindowIcon(programIcon());
    createControls();
    createMenus();
    createParts();
    createSystemMenu();
    createEditingParts();
    connectEvents();
    connect(new X11Window::FrameWatcher(*this), &X11Window::FrameWatcher::frameChanged, this,
        [this] { m_geometry->frameChanged(); });
    m_platform.setOwnerWindow(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("client"));
    clientArea->setAutoFillBackground(true);
    setCentralWidget(clientArea);

    // Created in the order of the form: the wrapped view first.
    m_views[1] = new TextView(1, true, clientArea);
    m_views[1]->setObjectName(QStringLiteral("Text1_1"));
    m_views[1]->setVisible(false);

    statusPanel = new QLabel(QStringLiteral("Panel3D1"), clientArea);
    statusPanel->setObjectName(QStringLiteral("Panel3D1"));
    statusPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanel->setTextFormat(Qt::PlainText);
    statusPanel->setFocusPolicy(Qt::NoFocus);
    QFont panelFont(QStringLiteral("MS Sans Serif"));
    panelFont.setPointSizeF(7.8);
    statusPanel->setFont(panelFont);
    statusPanel->setAutoFillBackground(true);
    statusPanel->setBackgroundRole(QPalette::Button);
    statusPanel->setContextMenuPolicy(Qt::CustomContextMenu);

    modeButton = new QPushButton(clientArea);
    modeButton->setObjectName(QStringLiteral("Command1"));
    modeButton->setFocusPolicy(Qt::NoFocus);
    modeButton->setVisible(false);

    m_views[0] = new TextView(0, false, clientArea);
    m_views[0]->setObjectName(QStringLiteral("Text1_0"));

    for (TextView *view : m_views) {
        QFont f(QStringLiteral("System"));
        f.setPointSizeF(9.6);
        f.setBold(true);
        view->setFont(f);
        view->setText(QStringLiteral("Text1"));
    }
    m_views[0]->setForeColor(0);
    m_views[0]->setBackColor(0xFFFFFF);
    setBackColor(0xFFFFFF);

    minuteTimer = new QTimer(this);
    minuteTimer->setObjectName(QStringLiteral("Timer1"));
    minuteTimer->setInterval(60000);
}

// The commands' parts, each handed what it reads and changes; what belongs
// to the window or to another part comes as a callback.
void MainWindow::createParts()
{
    const auto setTopmostFlag = [this](bool topmost) { setTopmost(topmost); };
    m_printConfig = std::make_unique<PrintConfig>(*m_settings, m_messages);
    m_printJob = std::make_unique<PrintJob>(m_views, *m_printConfig, m_messages);
    m_printSetup = std::make_unique<PrintSetup>(m_platform, m_views, *m_printJob, setTopmostFlag);
    m_fontsAndColours = std::make_unique<FontsAndColours>(m_platform, m_views, m_messages,
        FontsAndColours::Window{
            [this] { updateStatusPanel(); },
            [this] { m_printConfig->reset(); },
            [this](int color) { setBackColor(color); },
            [this](int color) { setForeColor(color); },
        });
    m_wordWrap = std::make_unique<WordWrap>(
        m_views, m_messages, *wordWrapAction, *leftJustifyAction, [this] { layOut(); },
        [this](int color) { setBackColor(color); });
    m_help = std::make_unique<Help>(m_platform,
        Help::Window{
            this,
            [this] { return helpFilePath; },
            [this] { setWindowStateValue(1); },
            setTopmostFlag,
        });
}

void MainWindow::createEditingParts()
{
    m_cursorMode = std::make_unique<CursorMode>(
        m_views, m_platform, [this](const QString &mode) { modeButton->setText(mode); },
        [this] { updateStatusPanel(); });
    m_editCommands = std::make_unique<EditCommands>(m_views, m_platform, m_messages,
        EditActions{*clearClipboardAction, *cutAction, *copyAction, *pasteAction, *deleteAction});
}

void MainWindow::connectEvents()
{
    for (TextView *view : m_views) {
        connect(view, &TextView::changed, this, &MainWindow::onTextChange);
        connect(view, &TextView::keyDown, this,
            [this](int index, int keyCode, int shift) { m_cursorMode->onKeyDown(index, keyCode, shift); });
        connect(view, &TextView::keyPress, this,
            [this](int index, int &keyAscii) { m_cursorMode->onKeyPress(index, keyAscii); });
        // The view's own menu is the Edit menu, with its enabling pass.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            m_editCommands->updateMenu();
            editMenu->exec(view->viewport()->mapToGlobal(at));
        });
    }
    connect(modeButton, &QPushButton::clicked, this, [this] { m_cursorMode->toggle(); });
    connect(minuteTimer, &QTimer::timeout, this, &MainWindow::onMinuteTick);
    connect(editMenu, &QMenu::aboutToShow, this, [this] { m_editCommands->updateMenu(); });
    connect(statusPanel, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { windowMenu->exec(statusPanel->mapToGlobal(at)); });
}

int MainWindow::windowStateValue() const
{
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void MainWindow::setWindowStateValue(int state)
{
    Qt::WindowStates s = windowState();
    if (state == 1) {
        // As the window manager's own minimise: a maximised window comes
        // back maximised (asked of the window manager directly where it can
        // be, as Qt would also re-send the maximised state).
        if (X11Window::iconify(*this))
            return;
        s |= Qt::WindowMinimized;
    } else {
        s &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == 2)
            s |= Qt::WindowMaximized;
    }
    setWindowState(s);
}

int MainWindow::heightTwips() const
{
    return m_geometry->outerTwips().height();
}

int MainWindow::widthTwips() const
{
    return m_geometry->outerTwips().width();
}

void MainWindow::setHeightTwips(int twips)
{
    m_geometry->setOuterHeight(twips);
}

void MainWindow::setWidthTwips(int twips)
{
    m_geometry->setOuterWidth(twips);
}

int MainWindow::backColor() const
{
    const QColor c = clientArea->palette().color(QPalette::Window);
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

void MainWindow::setBackColor(int color)
{
    if (color < 0 || color > 0xFFFFFF)
        throw PlatformError(QStringLiteral("Invalid property value"));
    QPalette p = clientArea->palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    clientArea->setPalette(p);
}

void MainWindow::setTopmost(bool topmost)
{
    Topmost::set(*this, topmost);
}

bool MainWindow::isTopmost() const
{
    return Topmost::isSet(*this);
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
