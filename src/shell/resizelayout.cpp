#include "shell/resizelayout.h"

#include "desktop/topmost.h"
#include "platform/screens.h"
#include "shell/statuspanel.h"
#include "values/twips.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QPushButton>

namespace {

constexpr int LeftStripTwips = 260;
constexpr int PanelHeightTwips = 340;
constexpr int PanelOverhangTwips = 15;

} // namespace

ResizeLayout::ResizeLayout(Controls controls, const Screens &screens, Callbacks callbacks)
    : m_controls(controls)
    , m_screens(screens)
    , m_callbacks(std::move(callbacks))
{
}

void ResizeLayout::layOut()
{
    const TextViews &views = m_controls.views;
    if (!views[0])
        return;
    const int tx = m_screens.twipsPerPixelX(), ty = m_screens.twipsPerPixelY();
    const int innerWidth = m_controls.clientArea.width() * tx;
    const int innerHeight = m_controls.clientArea.height() * ty;
    const int panelHeight = twipsToPixels(PanelHeightTwips, ty);
    TextView &view = views.active();
    QRect text = view.geometry();
    // The text starts right of the strip, or at the left edge when left-justified.
    text.moveLeft(twipsToPixels(m_callbacks.leftJustified() ? 0 : LeftStripTwips, tx));
    text.moveTop(0);
    // The text takes the height above the status line and the width right of
    // its left edge; a negative size is refused and keeps the one it had.
    const int textHeight = innerHeight / ty - panelHeight;
    if (textHeight >= 0)
        text.setHeight(textHeight);
    const int textWidth = innerWidth / tx - text.left();
    if (textWidth >= 0)
        text.setWidth(textWidth);
    view.setGeometry(text);
    // The status line sits below the text, from the left edge to a little
    // past the right one.
    m_controls.statusPanel.setGeometry(
        0, text.top() + text.height(), innerWidth / tx + twipsToPixels(PanelOverhangTwips, tx), panelHeight);
    m_callbacks.refreshStatus();
    // Above every other window again, whatever the resize did to the stacking.
    Topmost::set(m_controls.window, true);
}
