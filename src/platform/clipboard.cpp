/*
 * Reads and empties the desktop's ordinary copy-and-paste clipboard; the X11 primary selection is
 * left alone.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Clipboard {

QString GetText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void Clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace Clipboard
