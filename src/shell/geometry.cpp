#include "shell/geometry.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "platform/topmost.h"
#include "platform/x11window.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LeftStripTwips = 260;
constexpr int PanelHeightTwips = 340;
constexpr int PanelOverhangTwips = 15;
constexpr int modeButtonLeftTwips = -500;
constexpr int MaxWindowPixels = 32767;

[[noreturn]] void invalidValue()
{
    throw PlatformError(QStringLiteral("Invalid property value"));
}

// The form's design size, kept where a stored size is refused.
constexpr int DesignWidthTwips = 6636;
constexpr int DesignHeightTwips = 3792;

} // namespace

// ---- outer size ----

WindowGeometry::WindowGeometry(MainWindow &window)
    : m_window(window)
    , m_requestedTwips(DesignWidthTwips, DesignHeightTwips)
{
}

int WindowGeometry::twipsPerPixelX() const
{
    return m_window.platform().twipsPerPixelX();
}

int WindowGeometry::twipsPerPixelY() const
{
    return m_window.platform().twipsPerPixelY();
}

bool WindowGeometry::sameSize(const QSize &a, const QSize &b) const
{
    // At a fractional scale the window system rounds the window's edges to
    // screen pixels, which can make the size read back one pixel off.
    const QWindow *handle = m_window.windowHandle();
    const qreal ratio = handle ? handle->devicePixelRatio() : 1.0;
    const int slack = qFuzzyCompare(ratio, qRound(ratio)) ? 0 : 1;
    return qAbs(a.width() - b.width()) <= slack && qAbs(a.height() - b.height()) <= slack;
}

bool WindowGeometry::requestedByProgram(const QSize &size) const
{
    return std::any_of(m_ownRequests.begin(), m_ownRequests.end(),
        [&](const QSize &requested) { return sameSize(size, requested); });
}

bool WindowGeometry::inNormalState() const
{
    return m_window.isVisible()
        && !(m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QSize WindowGeometry::outerPixels() const
{
    return m_window.size() + QSize(m_frame.left() + m_frame.right(), m_frame.top() + m_frame.bottom());
}

QSize WindowGeometry::screenPixels() const
{
    const QSize screen = m_window.platform().screenSizeTwips();
    return QSize(screen.width() / twipsPerPixelX(), screen.height() / twipsPerPixelY());
}

void WindowGeometry::setOuterHeight(int twips)
{
    const bool refused = twips < 0 || twips / twipsPerPixelY() > MaxWindowPixels;
    if (!refused)
        m_requestedTwips.setHeight(twips);
    applyRequested();
    if (refused)
        invalidValue();
}

void WindowGeometry::setOuterWidth(int twips)
{
    const bool refused = twips < 0 || twips / twipsPerPixelX() > MaxWindowPixels;
    if (!refused)
        m_requestedTwips.setWidth(twips);
    applyRequested();
    if (refused)
        invalidValue();
}

void WindowGeometry::applyRequested()
{
    // A window larger than the screen shows nothing more and costs memory by
    // its area: what is shown stays within the screen, the stored size as it was.
    const QSize screen = screenPixels();
    const QSize outer(qMin(m_requestedTwips.width() / twipsPerPixelX(), screen.width()),
        qMin(m_requestedTwips.height() / twipsPerPixelY(), screen.height()));
    const QSize frame(m_frame.left() + m_frame.right(), m_frame.top() + m_frame.bottom());
    m_appliedInner = QSize(qMax(1, outer.width() - frame.width()), qMax(1, outer.height() - frame.height()));
    m_ownRequests.push_back(m_appliedInner);
    m_window.resize(m_appliedInner);
    m_lastNormalPixels = m_appliedInner + frame;
}

QSize WindowGeometry::outerTwips() const
{
    // Unchanged by the user: the stored values exactly, with no rounding.
    if (!m_userSized)
        return m_requestedTwips;
    return QSize(
        m_lastNormalPixels.width() * twipsPerPixelX(), m_lastNormalPixels.height() * twipsPerPixelY());
}

void WindowGeometry::centre()
{
    const QSize screen = m_window.platform().screenSizeTwips();
    const QSize outer = m_lastNormalPixels.isValid() ? m_lastNormalPixels : outerPixels();
    const int top = (screen.height() - outer.height() * twipsPerPixelY()) / 2;
    const int left = (screen.width() - outer.width() * twipsPerPixelX()) / 2;
    const QPoint frameAt(left / twipsPerPixelX(), top / twipsPerPixelY());
    if (m_frameKnown)
        m_window.setGeometry(QRect(frameAt + QPoint(m_frame.left(), m_frame.top()), m_window.size()));
    else
        m_window.move(frameAt); // the frame's corner, where the window manager puts it
}

void WindowGeometry::frameChanged()
{
    const std::optional<QMargins> frame = X11Window::frameExtents(m_window);
    if (!frame || (m_frameKnown && *frame == m_frame))
        return;
    m_settlePending = !m_frameKnown;
    m_frame = *frame;
    m_frameKnown = true;
    settle();
}

void WindowGeometry::settle()
{
    // The first frame corrects what the program placed before it was known,
    // once the window is shown in the normal state (a minimised window that
    // is resized comes up); nothing the user did is ever undone.
    if (!m_settlePending || !inNormalState())
        return;
    m_settlePending = false;
    if (m_userSized)
        return;
    applyRequested();
    centre();
}

void WindowGeometry::windowResized()
{
    if (!inNormalState())
        return;
    if (m_settlePending) {
        settle();
        return;
    }
    if (!requestedByProgram(m_window.size()))
        m_userSized = true;
    m_lastNormalPixels = outerPixels();
}

// ---- startup placement and the resize layout ----

void MainWindow::applyStartupGeometry()
{
    m_geometry->centre();
}

namespace {

int toPixels(int twips, int perPixel)
{
    return int(std::lround(double(twips) / perPixel));
}

} // namespace

void MainWindow::layOut()
{
    if (!m_views[0])
        return;
    const int tx = m_platform.twipsPerPixelX(), ty = m_platform.twipsPerPixelY();
    const int innerWidth = clientArea->width() * tx;
    const int innerHeight = clientArea->height() * ty;
    const int panelHeight = toPixels(PanelHeightTwips, ty);
    TextView *view = activeView();
    QRect text = view->geometry();
    // 1.
    text.moveLeft(toPixels(leftJustifyAction->isChecked() ? 0 : LeftStripTwips, tx));
    // 2.
    text.moveTop(0);
    // 3. and 4.: a negative size is refused and the step skipped.
    const int textHeight = innerHeight / ty - panelHeight;
    if (textHeight >= 0)
        text.setHeight(textHeight);
    const int textWidth = innerWidth / tx - text.left();
    if (textWidth >= 0)
        text.setWidth(textWidth);
    view->setGeometry(text);
    // 5. to 7.
    statusPanel->setGeometry(
        0, text.top() + text.height(), innerWidth / tx + toPixels(PanelOverhangTwips, tx), panelHeight);
    // 8.
    updateStatusPanel();
    // 9.
    modeButton->move(toPixels(modeButtonLeftTwips, tx), modeButton->y());
    // 10.
    setTopmost(true);
}
