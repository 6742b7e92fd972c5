#include "appearance/programicon.h"

QIcon programIcon()
{
    // The icons live in the core library's resources: make sure they are linked.
    Q_INIT_RESOURCE(scriblet);
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}
