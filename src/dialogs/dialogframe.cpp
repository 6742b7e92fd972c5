#include "dialogs/dialogframe.h"

#include "desktop/x11window.h"

#include <QEvent>
#include <QWidget>

namespace {

// Openbox never takes a button away for a Motif hint, and decides the
// frame when the window is mapped: the type is set once Qt has created the
// window and before it maps it, that is when the box gets its show event.
class OpenboxFrame : public QObject {
public:
    explicit OpenboxFrame(QWidget &box)
        : QObject(&box)
    {
        box.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && X11Window::windowManagerName() == QLatin1String("Openbox"))
            X11Window::setWindowType(*static_cast<QWidget *>(watched), "_NET_WM_WINDOW_TYPE_TOOLBAR");
        return false;
    }
};

} // namespace

namespace DialogFrame {

void titleBarOnly(QWidget &box)
{
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | (box.windowFlags() & Qt::WindowStaysOnTopHint));
    new OpenboxFrame(box);
}

void closeButtonOnly(QWidget &box)
{
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::WindowStaysOnTopHint);
    new OpenboxFrame(box);
}

} // namespace DialogFrame
