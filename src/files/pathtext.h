#pragma once

#include <QByteArray>
#include <QString>

/// Paths as the user is shown them. A folder whose name is not UTF-8 is
/// reached through a descriptor (/proc/self/fd/N) held open for the run; a
/// message names the folder itself, with each byte that is not UTF-8 shown
/// as \xHH.
namespace PathText {

/// The bytes of a file name as text: valid UTF-8 as it is, every other
/// byte (and a backslash) escaped, so that different names never look alike.
QString escaped(const QByteArray &bytes);

/// path as the user knows it: a leading /proc/self/fd/N is replaced by the
/// folder the descriptor stands for.
QString shown(const QString &path);

/// path (as shown) as one word of a shell command: as it is when it holds
/// nothing a shell reads specially, otherwise in single quotes.
QString forShell(const QString &path);

} // namespace PathText
