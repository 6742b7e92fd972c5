#include "appearance/programicon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

QIcon programIcon()
{
    // Once it is the application's icon, every window shares that one, so
    // that its images are decoded once.
    const QIcon shared = QGuiApplication::windowIcon();
    if (!shared.isNull())
        return shared;
    // The icons live in the core library's resources: make sure they are linked.
    Q_INIT_RESOURCE(scriblet);
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

namespace {

/// Waits for the window's first paint event, then sets the icon from the
/// event loop, after the picture has reached the screen.
class FirstPaintIcon : public QObject {
public:
    explicit FirstPaintIcon(QWidget &window)
        : QObject(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::setWindowIcon(programIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void setProgramIconAfterFirstPaint(QWidget &window)
{
    new FirstPaintIcon(window);
}
