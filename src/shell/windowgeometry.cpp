#include "shell/windowgeometry.h"

#include "desktop/x11window.h"
#include "platform/screens.h"
#include "values/platformerror.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr int MaxWindowPixels = 32767;

// Room for a frame not known yet, and the most a window manager takes off a
// request to fit the window into the work area: a title bar and borders.
constexpr int FrameAllowancePixels = 64;

// The form's design size, kept where a stored size is refused.
constexpr int DesignWidthTwips = 6636;
constexpr int DesignHeightTwips = 3792;

// The smallest outer size that shows the menu bar and a line of the notes
// (150 x 100 pixels at 96 dots per inch): a smaller one is refused, so that
// the notes never look gone.
constexpr int MinWidthTwips = 2250;
constexpr int MinHeightTwips = 1500;

} // namespace

WindowGeometry::WindowGeometry(QWidget &window, const Screens &screens)
    : m_window(window)
    , m_screens(screens)
    , m_requestedTwips(DesignWidthTwips, DesignHeightTwips)
{
}

int WindowGeometry::twipsPerPixelX() const
{
    return m_screens.twipsPerPixelX();
}

int WindowGeometry::twipsPerPixelY() const
{
    return m_screens.twipsPerPixelY();
}

bool WindowGeometry::sameLength(int a, int b) const
{
    // At a fractional scale the window system rounds the window's edges to
    // screen pixels, which can make the size read back one pixel off.
    const QWindow *handle = m_window.windowHandle();
    const qreal ratio = handle ? handle->devicePixelRatio() : 1.0;
    const int slack = qFuzzyCompare(ratio, qRound(ratio)) ? 0 : 1;
    return qAbs(a - b) <= slack;
}

bool WindowGeometry::requestedByProgram(const QSize &size) const
{
    return std::any_of(m_ownRequests.begin(), m_ownRequests.end(),
        [&](const Request &request) { return answers(size, request); });
}

bool WindowGeometry::answers(const QSize &size, const Request &request) const
{
    // As asked in each direction, or fitted: smaller by no more than a frame
    // where the request reached the work area's edge.
    auto side = [this](int got, int asked, bool atEdge) {
        return sameLength(got, asked) || (atEdge && got < asked && got >= asked - FrameAllowancePixels);
    };
    return side(size.width(), request.inner.width(), request.reachesEdge.testFlag(Qt::Horizontal))
        && side(size.height(), request.inner.height(), request.reachesEdge.testFlag(Qt::Vertical));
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

QRect WindowGeometry::toPixels(const QRect &twips) const
{
    const int x = twipsPerPixelX(), y = twipsPerPixelY();
    return QRect(twips.x() / x, twips.y() / y, twips.width() / x, twips.height() / y);
}

void WindowGeometry::setOuterHeight(int twips)
{
    const bool refused = twips < MinHeightTwips || twips / twipsPerPixelY() > MaxWindowPixels;
    if (!refused)
        m_requestedTwips.setHeight(twips);
    applyRequested();
    if (refused)
        throwInvalidValue();
}

void WindowGeometry::setOuterWidth(int twips)
{
    const bool refused = twips < MinWidthTwips || twips / twipsPerPixelX() > MaxWindowPixels;
    if (!refused)
        m_requestedTwips.setWidth(twips);
    applyRequested();
    if (refused)
        throwInvalidValue();
}

void WindowGeometry::applyRequested()
{
    m_window.resize(nextRequest());
}

QSize WindowGeometry::nextRequest()
{
    // A window larger than its monitor's work area shows nothing more, costs
    // memory by its area, and a window manager would place it across two
    // monitors: what is shown stays within the work area, the stored size as
    // it was.
    const QSize work = toPixels(m_screens.workAreaTwips()).size();
    const QSize outer(qMin(m_requestedTwips.width() / twipsPerPixelX(), work.width()),
        qMin(m_requestedTwips.height() / twipsPerPixelY(), work.height()));
    const QSize frame(m_frame.left() + m_frame.right(), m_frame.top() + m_frame.bottom());
    m_appliedInner = QSize(qMax(1, outer.width() - frame.width()), qMax(1, outer.height() - frame.height()));
    // Until the frame is known, the frame may take the window past the edge.
    const int unknownFrame = m_frameKnown ? 0 : FrameAllowancePixels;
    Qt::Orientations reachesEdge;
    reachesEdge.setFlag(Qt::Horizontal, outer.width() + unknownFrame >= work.width());
    reachesEdge.setFlag(Qt::Vertical, outer.height() + unknownFrame >= work.height());
    m_ownRequests.push_back({m_appliedInner, reachesEdge});
    m_lastNormalPixels = m_appliedInner + frame;
    return m_appliedInner;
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
    const QRect monitor = m_screens.monitorTwips();
    const QSize outer = m_lastNormalPixels.isValid() ? m_lastNormalPixels : outerPixels();
    const int top = monitor.top() + (monitor.height() - outer.height() * twipsPerPixelY()) / 2;
    const int left = monitor.left() + (monitor.width() - outer.width() * twipsPerPixelX()) / 2;
    // Clear of the desktop's panels where the window fits between them.
    const QRect work = toPixels(m_screens.workAreaTwips());
    auto within = [](int at, int low, int size, int room) {
        return size > room ? at : qBound(low, at, low + room - size);
    };
    const QPoint frameAt(within(left / twipsPerPixelX(), work.left(), outer.width(), work.width()),
        within(top / twipsPerPixelY(), work.top(), outer.height(), work.height()));
    if (m_frameKnown)
        m_window.setGeometry(QRect(frameAt + QPoint(m_frame.left(), m_frame.top()),
            m_appliedInner.isValid() ? m_appliedInner : m_window.size()));
    else
        m_window.move(frameAt); // the frame's corner, where the window manager puts it
}

bool WindowGeometry::mostlyOnAMonitor() const
{
    const QRect inner = m_window.geometry();
    const QRect outer(inner.topLeft() - QPoint(m_frame.left(), m_frame.top()), outerPixels());
    const qint64 area = qint64(outer.width()) * outer.height();
    const QList<QRect> areas = m_screens.workAreasTwips();
    return std::any_of(areas.begin(), areas.end(), [&](const QRect &twips) {
        const QRect shown = outer & toPixels(twips);
        return 2 * qint64(shown.width()) * shown.height() >= area;
    });
}

void WindowGeometry::keepOnMonitors()
{
    m_monitorsChanging = false;
    // (A window still to settle is placed on the primary monitor then.)
    if (!inNormalState() || m_settlePending)
        return;
    // A size the window manager gave meanwhile, fitting the window into what
    // is left, counts as the program's own.
    if (outerPixels() != m_lastNormalPixels) {
        keepUsersSize();
        m_ownRequests.push_back({m_window.size(), {}});
        m_lastNormalPixels = outerPixels();
    }
    if (mostlyOnAMonitor())
        return;
    keepUsersSize();
    applyRequested();
    centre();
}

void WindowGeometry::keepUsersSize()
{
    // The user's size becomes the one asked for, so that fitting it into a
    // smaller monitor does not change what is stored.
    if (!m_userSized)
        return;
    m_requestedTwips = outerTwips();
    m_userSized = false;
}

void WindowGeometry::frameChanged()
{
    if (const std::optional<QMargins> frame = X11Window::frameExtents(m_window))
        setFrame(*frame);
}

void WindowGeometry::setFrame(const QMargins &frame)
{
    // A frame foreseen before the map is confirmed by the first one set on
    // the mapped window; a different one settles the window as a first one.
    const bool foreseen = std::exchange(m_frameForeseen, false);
    if (m_frameKnown && frame == m_frame)
        return;
    m_settlePending = !m_frameKnown || foreseen;
    m_frame = frame;
    m_frameKnown = true;
    settle();
}

void WindowGeometry::learnFrameBeforeShow()
{
    // A window that starts minimised is not drawn at the start; it settles
    // once it is restored, as ever.
    if (m_frameKnown || (m_window.windowState() & Qt::WindowMinimized))
        return;
    const std::optional<QMargins> frame = X11Window::requestFrameExtents(m_window);
    if (!frame)
        return;
    m_frame = *frame;
    m_frameKnown = true;
    m_frameForeseen = true;
    if (m_userSized)
        return;
    nextRequest();
    centre();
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
    // Size and place in one request: a resize alone is placed from where Qt
    // believes the window is, which the window manager may have moved since.
    nextRequest();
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
    // The window manager's fit into the monitors left; judged once they settled.
    if (m_monitorsChanging)
        return;
    if (!requestedByProgram(m_window.size()))
        m_userSized = true;
    m_lastNormalPixels = outerPixels();
}

WindowGeometry::State WindowGeometry::state() const
{
    if (m_window.isMinimized())
        return Minimised;
    if (m_window.isMaximized())
        return Maximised;
    return Normal;
}

void WindowGeometry::setState(State state)
{
    Qt::WindowStates s = m_window.windowState();
    if (state == Minimised) {
        // As the window manager's own minimise: a maximised window comes
        // back maximised (asked of the window manager directly where it can
        // be, as Qt would also re-send the maximised state).
        if (X11Window::iconify(m_window))
            return;
        s |= Qt::WindowMinimized;
    } else {
        s &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == Maximised)
            s |= Qt::WindowMaximized;
    }
    m_window.setWindowState(s);
}
