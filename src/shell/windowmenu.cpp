#include "shell/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWindow>

// The window manager owns the title-bar menu, so the window offers its own:
// Alt+Space (when the window manager passes it on) or a right click on the
// status line.
void MainWindow::createSystemMenu()
{
    windowMenu = new QMenu(this);
    QAction *restore
        = windowMenu->addAction(QStringLiteral("&Restore"), this, [this] { setWindowStateValue(0); });
    QAction *move = windowMenu->addAction(QStringLiteral("&Move"), this, [this] {
        if (windowHandle())
            windowHandle()->startSystemMove();
    });
    QAction *size = windowMenu->addAction(QStringLiteral("&Size"), this, [this] {
        if (windowHandle())
            windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    });
    QAction *minimize
        = windowMenu->addAction(QStringLiteral("Mi&nimize"), this, [this] { setWindowStateValue(1); });
    QAction *maximize
        = windowMenu->addAction(QStringLiteral("Ma&ximize"), this, [this] { setWindowStateValue(2); });
    windowMenu->addSeparator();
    windowMenu->addAction(QStringLiteral("&Close"), this, [this] { close(); });

    connect(windowMenu, &QMenu::aboutToShow, this, [=, this] {
        const int state = windowStateValue();
        restore->setEnabled(state != 0);
        move->setEnabled(state == 0);
        size->setEnabled(state == 0);
        minimize->setEnabled(state != 1);
        maximize->setEnabled(state != 2);
    });
    auto *key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(key, &QShortcut::activated, this, [this] { windowMenu->exec(mapToGlobal(QPoint(0, 0))); });
}
