/*
 * Reads, replaces and empties the system clipboard through Qt, naming the Clipboard mode each time
 * so that X11's primary selection stays untouched.
 */
#include "desktop/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Clipboard {

QString text()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace Clipboard
