#pragma once

#include <QString>

/// The system clipboard as the Edit commands see it.
namespace Clipboard {

/// The clipboard's plain text; "" when it holds none (a picture only, say).
QString text();

/// Puts text on the clipboard.
void setText(const QString &text);

/// Empties the clipboard of all its contents.
void clear();

} // namespace Clipboard
