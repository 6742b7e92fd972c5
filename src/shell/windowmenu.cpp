#include "shell/frmscriblet.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWindow>

// The window manager owns the title-bar menu, so the window offers its own:
// Alt+Space (when the window manager passes it on), Alt+Minus or a right
// click on the status line.
void frmScriblet::createSystemMenu()
{
    systemMenu = new QMenu(this);
    QAction *restore
        = systemMenu->addAction(QStringLiteral("&Restore"), this, [this] { setWindowStateValue(0); });
    QAction *move = systemMenu->addAction(QStringLiteral("&Move"), this, [this] {
        if (windowHandle())
            windowHandle()->startSystemMove();
    });
    QAction *size = systemMenu->addAction(QStringLiteral("&Size"), this, [this] {
        if (windowHandle())
            windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    });
    QAction *minimize
        = systemMenu->addAction(QStringLiteral("Mi&nimize"), this, [this] { setWindowStateValue(1); });
    QAction *maximize
        = systemMenu->addAction(QStringLiteral("Ma&ximize"), this, [this] { setWindowStateValue(2); });
    systemMenu->addSeparator();
    systemMenu->addAction(QStringLiteral("&Close"), this, [this] { close(); });

    connect(systemMenu, &QMenu::aboutToShow, this, [=, this] {
        const int state = WindowState();
        restore->setEnabled(state != 0);
        move->setEnabled(state == 0);
        size->setEnabled(state == 0);
        minimize->setEnabled(state != 1);
        maximize->setEnabled(state != 2);
    });
    // Alt+Minus is a key of the program's own that window managers leave alone.
    for (const QKeySequence &sequence :
        {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::ALT | Qt::Key_Minus)}) {
        auto *key = new QShortcut(sequence, this);
        connect(key, &QShortcut::activated, this, [this] { systemMenu->exec(mapToGlobal(QPoint(0, 0))); });
    }
}
