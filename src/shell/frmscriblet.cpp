/*
 * Builds the main window's controls, wires their events to handlers, and translates window state,
 * size and colour between Qt and plain integers. The constructor creates the controls and menus
 * before connecting them, since the connections need those objects. Afterwards Qt's resize, move,
 * state and show events arrive here: the geometry helper hears of resizes and moves, and
 * Form_Resize runs for all but moves. Sizes in twips are delegated to that same helper, and the
 * client area's palette is the only store of the background colour.
 */
#include "shell/frmscriblet.h"

#include "appearance/programicon.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/textview.h"
#include "platform/topmost.h"
#include "shell/geometry.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

// m_geometry is set in the initializer list because resizeEvent and moveEvent dereference it
// directly.
frmScriblet::frmScriblet(Platform &platform, const ProgramLocation &location, QWidget *parent)
    : QMainWindow(parent)
    , m_platform(platform)
    , m_location(location)
    , m_settings(std::make_unique<Settings>())
    , m_geometry(std::make_unique<WindowGeometry>(*this))
{
    setObjectName(QStringLiteral("frmScriblet"));
    setWindowTitle(QStringLiteral("Scriblet"));
    setWindowIcon(programIcon());
    createControls();
    createMenus();
    createSystemMenu();
    connectEvents();
    m_platform.setOwnerWindow(this);
}

// Defined here, where Settings, WindowGeometry and Printer are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
frmScriblet::~frmScriblet() = default;

void frmScriblet::createControls()
{
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // Created in the order of the form: the wrapped view first.
    Text1[1] = new TextView(1, true, client);
    Text1[1]->setObjectName(QStringLiteral("Text1_1"));
    Text1[1]->setVisible(false);

    Panel3D1 = new StatusLine(client);
    Panel3D1->setText(QStringLiteral("Panel3D1"));
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3D1->setTextFormat(Qt::PlainText);
    Panel3D1->setFocusPolicy(Qt::NoFocus);
    QFont panelFont(QStringLiteral("MS Sans Serif"));
    panelFont.setPointSizeF(7.8);
    Panel3D1->setFont(panelFont);
    Panel3D1->setAutoFillBackground(true);
    Panel3D1->setBackgroundRole(QPalette::Button);
    // This policy makes a right click emit customContextMenuRequested, which connectEvents uses to
    // open the system menu.
    Panel3D1->setContextMenuPolicy(Qt::CustomContextMenu);

    Command1 = new QPushButton(client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setVisible(false);

    Text1[0] = new TextView(0, false, client);
    Text1[0]->setObjectName(QStringLiteral("Text1_0"));

    for (TextView *view : Text1) {
        QFont f(QStringLiteral("System"));
        f.setPointSizeF(9.6);
        f.setBold(true);
        view->setFont(f);
        // Set before connectEvents runs, so this initial text does not reach Text1_Change.
        view->setText(QStringLiteral("Text1"));
    }
    Text1[0]->setForeColor(0);
    Text1[0]->setBackColor(0xFFFFFF);
    setBackColor(0xFFFFFF);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One minute in milliseconds; the timer is not started here.
    Timer1->setInterval(60000);
}

void frmScriblet::connectEvents()
{
    for (TextView *view : Text1) {
        connect(view, &TextView::Change, this, &frmScriblet::Text1_Change);
        connect(view, &TextView::KeyDown, this, &frmScriblet::Text1_KeyDown);
        connect(view, &TextView::KeyPress, this, &frmScriblet::Text1_KeyPress);
        // The view's own menu is the Edit menu, with its enabling pass.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            mnuEdit_Click();
            // A scroll area reports the position in viewport coordinates, so it is mapped from the
            // viewport and not from the view, whose frame would shift the menu.
            mnuEdit->exec(view->viewport()->mapToGlobal(at));
        });
    }
    connect(Command1, &QPushButton::clicked, this, &frmScriblet::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &frmScriblet::Timer1_Timer);
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmScriblet::mnuEdit_Click);
    connect(Panel3D1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { systemMenu->exec(Panel3D1->mapToGlobal(at)); });
}

int frmScriblet::WindowState() const
{
    // Tested first because Qt can hold both flags at once: a maximised window that is minimised
    // reports 1.
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void frmScriblet::setWindowStateValue(int state)
{
    // Only these two flags are cleared, so others such as full screen survive; any state except 1
    // and 2 leaves both off.
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    setWindowState(s);
}

int frmScriblet::Height() const
{
    return m_geometry->outerTwips().height();
}

int frmScriblet::Width() const
{
    return m_geometry->outerTwips().width();
}

void frmScriblet::setHeight(int twips)
{
    m_geometry->setOuterHeight(twips);
}

void frmScriblet::setWidth(int twips)
{
    m_geometry->setOuterWidth(twips);
}

int frmScriblet::BackColor() const
{
    const QColor c = client->palette().color(QPalette::Window);
    // Red is the low byte: red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023.
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

void frmScriblet::setBackColor(int color)
{
    // Checked before the palette is touched, so a rejected colour leaves the old one in place.
    // 33023 passes and unpacks to 255, 128, 0.
    if (color < 0 || color > 0xFFFFFF)
        throw PlatformError(QStringLiteral("Invalid property value"));
    QPalette p = client->palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    client->setPalette(p);
}

void frmScriblet::SetTopmost(bool topmost)
{
    Topmost::set(*this, topmost);
}

bool frmScriblet::IsTopmost() const
{
    return Topmost::isSet(*this);
}

void frmScriblet::ReportError(const QString &description)
{
    // Adds the full stop itself, so descriptions are passed without one.
    m_platform.MsgBox(description + QLatin1Char('.'), MsgBox::Exclamation, MsgTitle);
}

Printer &frmScriblet::printer()
{
    // Created on first use and then kept, so later calls share one printer and its state.
    if (!m_printer)
        m_printer = std::make_unique<Printer>();
    return *m_printer;
}

void frmScriblet::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The geometry helper is told before the layout runs.
    m_geometry->windowResized();
    Form_Resize();
}

void frmScriblet::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    m_geometry->windowMoved();
}

void frmScriblet::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmScriblet::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    Form_Resize();
}
