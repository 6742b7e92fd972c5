#pragma once

#include "store/textencoding.h"

#include <QString>

#include <optional>

/// The notes data file and its backup: the text byte for byte, lines
/// separated by CR LF, nothing added, in the encoding the file was read in
/// (store/textencoding).
namespace DataFile {

/// The longest data file that loads.
constexpr qint64 MaxBytes = 32000;

/// True for an ordinary file (not a directory or a device).
bool fileExists(const QString &path);

/// The file's text, or nothing when it holds more than MaxBytes (counted as
/// read: a file that grew after its size was taken is judged on what it
/// holds); throws PlatformError when it cannot be read.
std::optional<TextEncoding::Content> read(const QString &path);

/// Replaces the file with text, encoded as read() gave loaded; throws
/// PlatformError, leaving the old file whole, when it cannot be written.
void write(const QString &path, const QString &text, const TextEncoding::Content &loaded);

} // namespace DataFile
