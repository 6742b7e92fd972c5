#include "shell/windowmenu.h"

#include "shell/windowgeometry.h"

#include <QAction>
#include <QShortcut>
#include <QWindow>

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
    auto *key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &m_window);
    connect(key, &QShortcut::activated, this, &WindowMenu::popUpAtWindow);
}

void WindowMenu::showCloseSaves()
{
    m_close->setText(QStringLiteral("&Close && Save"));
}

void WindowMenu::popUpAtWindow()
{
    exec(m_window.mapToGlobal(QPoint(0, 0)));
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
