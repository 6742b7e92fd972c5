#pragma once

#include <QMenu>

class QAction;
class WindowGeometry;

/// The window's own menu: Restore, Move, Size, Minimize, Maximize and
/// Close, each enabled as the window's state allows. The window manager owns
/// the title-bar menu, so the window offers this one on Alt+Space (when the
/// window manager passes it on), on Alt+Minus and on a right click on the
/// status line.
class WindowMenu : public QMenu {
    Q_OBJECT
public:
    WindowMenu(QWidget &window, WindowGeometry &geometry);

    /// Names the Close item for what it does: it saves the text first.
    void showCloseSaves();
    /// Opens the menu at the window's top left corner.
    void popUpAtWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enableForState();
    void selectFirstItem();

    QWidget &m_window;
    WindowGeometry &m_geometry;
    QAction *m_restore = nullptr;
    QAction *m_move = nullptr;
    QAction *m_size = nullptr;
    QAction *m_minimise = nullptr;
    QAction *m_maximise = nullptr;
    QAction *m_close = nullptr;
    bool m_openedByKey = false;
};
