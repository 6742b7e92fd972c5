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
