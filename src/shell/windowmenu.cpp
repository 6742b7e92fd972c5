#include "shell/windowmenu.h"

#include "shell/windowgeometry.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

/// How long the menu waits for the keyboard to come back to the window.
constexpr int FocusSettleMs = 150;

} // namespace

WindowMenu::WindowMenu(QWidget &window, WindowGeometry &geometry)
    : QMenu(&window)
    , m_window(window)
    , m_geometry(geometry)
{
    setObjectName(QStringLiteral("windowMenu"));
    m_restore = addAction(
        QStringLiteral("&Restore"), this, [this] { m_geometry.setState(WindowGeometry::Normal); });
    m_move = addAction(QStringLiteral("&Move"), this, [this] {
        if (m_window.windowHandle())
            m_window.windowHandle()->startSystemMove();
    });
    m_size = addAction(QStringLiteral("&Size"), this, [this] {
        if (m_window.windowHandle())
            m_window.windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    });
    m_minimise = addAction(
        QStringLiteral("Mi&nimize"), this, [this] { m_geometry.setState(WindowGeometry::Minimised); });
    m_maximise = addAction(
        QStringLiteral("Ma&ximize"), this, [this] { m_geometry.setState(WindowGeometry::Maximised); });
    addSeparator();
    m_close = addAction(QStringLiteral("&Close"), this, [this] { m_window.close(); });

    connect(this, &QMenu::aboutToShow, this, &WindowMenu::enableForState);
    // Alt+Space where the window manager passes it on; Alt+Minus, a key of
    // the program's own that window managers leave alone, everywhere.
    for (const QKeySequence &sequence :
        {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::ALT | Qt::Key_Minus)}) {
        auto *key = new QShortcut(sequence, &m_window);
        connect(key, &QShortcut::activated, this, &WindowMenu::popUpAtWindow);
    }
}

void WindowMenu::showCloseSaves()
{
    m_close->setText(QStringLiteral("&Close && Save"));
}

void WindowMenu::popUpAtWindow()
{
    // Opened by a key, it opens on its first item that applies, as a menu
    // opened from the menu bar by a key does, so that a screen reader reads
    // it at once. Opening it moves the keyboard away from the window and
    // back on some desktops, which a screen reader reads as the window
    // coming up: the item is chosen after that, or after a moment without it.
    m_openedByKey = true;
    if (QWindow *handle = m_window.windowHandle())
        handle->installEventFilter(this);
    QTimer::singleShot(FocusSettleMs, this, &WindowMenu::selectFirstItem);
    QAction *chosen = exec(m_window.mapToGlobal(QPoint(0, 0)));
    m_openedByKey = false;
    if (QWindow *handle = m_window.windowHandle())
        handle->removeEventFilter(this);
    // Closed without a choice: the screen reader is told where the keyboard
    // is again, as a menu of the menu bar does on closing.
    if (!chosen && QApplication::focusWidget()) {
        QAccessibleEvent focus(QApplication::focusWidget(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

bool WindowMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_openedByKey)
        QTimer::singleShot(0, this, &WindowMenu::selectFirstItem);
    return QMenu::eventFilter(watched, event);
}

void WindowMenu::selectFirstItem()
{
    if (!m_openedByKey || !isVisible() || activeAction())
        return;
    for (QAction *item : actions()) {
        if (item->isEnabled() && !item->isSeparator() && item->isVisible()) {
            setActiveAction(item);
            return;
        }
    }
}

void WindowMenu::enableForState()
{
    const int state = m_geometry.state();
    m_restore->setEnabled(state != WindowGeometry::Normal);
    m_move->setEnabled(state == WindowGeometry::Normal);
    m_size->setEnabled(state == WindowGeometry::Normal);
    m_minimise->setEnabled(state != WindowGeometry::Minimised);
    m_maximise->setEnabled(state != WindowGeometry::Maximised);
}
