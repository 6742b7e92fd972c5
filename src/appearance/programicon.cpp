#include "appearance/programicon.h"

#include <QGuiApplication>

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
