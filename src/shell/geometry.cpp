#include "shell/geometry.h"

#include "platform/platform.h"
#include "platform/textview.h"
#include "platform/topmost.h"
#include "shell/frmscriblet.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int LeftStripTwips = 260;
constexpr int PanelHeightTwips = 340;
constexpr int PanelOverhangTwips = 15;
constexpr int Command1LeftTwips = -500;
constexpr int MaxWindowPixels = 32767;

[[noreturn]] void invalidValue()
{
    throw PlatformError(QStringLiteral("Invalid property value"));
}

} // namespace

// ---- outer size ----

int WindowGeometry::twipsPerPixelX() const
{
    return m_window.platform().TwipsPerPixelX();
}

int WindowGeometry::twipsPerPixelY() const
{
    return m_window.platform().TwipsPerPixelY();
}

QSize WindowGeometry::frameExtra() const
{
    if (!m_window.isVisible())
        return m_assumedFrame;
    return m_window.frameGeometry().size() - m_window.size();
}

QSize WindowGeometry::outerPixels() const
{
    return m_window.size() + frameExtra();
}

void WindowGeometry::setOuterHeight(int twips)
{
    const int pixels = twips / twipsPerPixelY();
    if (twips < 0 || pixels > MaxWindowPixels)
        invalidValue();
    m_requestedTwips.setHeight(twips);
    m_requestedPixels.setHeight(pixels);
    applyRequested();
}

void WindowGeometry::setOuterWidth(int twips)
{
    const int pixels = twips / twipsPerPixelX();
    if (twips < 0 || pixels > MaxWindowPixels)
        invalidValue();
    m_requestedTwips.setWidth(twips);
    m_requestedPixels.setWidth(pixels);
    applyRequested();
}

void WindowGeometry::applyRequested()
{
    QSize inner = m_window.size();
    if (m_requestedPixels.width() >= 0)
        inner.setWidth(qMax(1, m_requestedPixels.width() - m_assumedFrame.width()));
    if (m_requestedPixels.height() >= 0)
        inner.setHeight(qMax(1, m_requestedPixels.height() - m_assumedFrame.height()));
    m_window.resize(inner);
    m_lastNormalPixels = inner + m_assumedFrame;
}

QSize WindowGeometry::outerTwips() const
{
    // Unchanged since startup: the stored values exactly, with no rounding.
    if (!m_userSized && m_requestedTwips.isValid())
        return m_requestedTwips;
    // Neither size was ever applied (both settings refused): the real size,
    // never a negative one that the next start would refuse again.
    const QSize pixels = m_lastNormalPixels.isValid() ? m_lastNormalPixels : outerPixels();
    return QSize(pixels.width() * twipsPerPixelX(), pixels.height() * twipsPerPixelY());
}

void WindowGeometry::centre()
{
    const QSize screen = m_window.platform().ScreenSizeTwips();
    const QSize outer = outerTwips();
    const int top = (screen.height() - outer.height()) / 2;
    const int left = (screen.width() - outer.width()) / 2;
    m_window.move(left / twipsPerPixelX(), top / twipsPerPixelY());
}

void WindowGeometry::windowResized()
{
    if (!m_window.isVisible()
        || m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize frame = frameExtra();
    if (!m_userSized && frame != m_assumedFrame) {
        // The frame became known: keep the outer size and the centre.
        m_assumedFrame = frame;
        applyRequested();
        centre();
        return;
    }
    if (!m_userSized && outerPixels() != m_requestedPixels && m_requestedPixels.isValid())
        m_userSized = true;
    m_lastNormalPixels = outerPixels();
}

void WindowGeometry::windowMoved()
{
    windowResized();
}

// ---- startup placement and the resize layout ----

void frmScriblet::ApplyStartupGeometry()
{
    m_geometry->centre();
}

namespace {

int toPixels(int twips, int perPixel)
{
    return int(std::lround(double(twips) / perPixel));
}

} // namespace

void frmScriblet::Form_Resize()
{
    if (!Text1[0])
        return;
    const int tx = m_platform.TwipsPerPixelX(), ty = m_platform.TwipsPerPixelY();
    const int innerWidth = client->width() * tx;
    const int innerHeight = client->height() * ty;
    const int panelHeight = toPixels(PanelHeightTwips, ty);
    TextView *view = activeView();
    QRect text = view->geometry();
    // 1.
    text.moveLeft(toPixels(mnuLeftJustify->isChecked() ? 0 : LeftStripTwips, tx));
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
    Panel3D1->setGeometry(
        0, text.top() + text.height(), innerWidth / tx + toPixels(PanelOverhangTwips, tx), panelHeight);
    // 8.
    UpdateStatusPanel();
    // 9.
    Command1->move(toPixels(Command1LeftTwips, tx), Command1->y());
    // 10.
    SetTopmost(true);
}
