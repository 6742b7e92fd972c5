#pragma once

#include <QByteArray>
#include <QString>

/// The notes data file and its backup: the text byte for byte, UTF-8, lines
/// separated by CR LF, nothing added.
namespace DataFile {

/// The longest data file that loads.
constexpr qint64 MaxBytes = 32000;

/// True for an ordinary file (not a directory or a device).
bool FileExists(const QString &path);

/// The file's length in bytes; throws PlatformError when it cannot be read.
qint64 length(const QString &path);

/// The file's text; throws PlatformError when it cannot be read.
QString read(const QString &path);

/// Replaces the file with text; throws PlatformError, leaving the old file
/// whole, when it cannot be written.
void write(const QString &path, const QString &text);

/// Bytes to text: UTF-8, or Windows-1252 for a file that is not valid UTF-8,
/// so that no byte is lost.
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
/// Size of the text in the file, in bytes.
qint64 encodedSize(const QString &text);

} // namespace DataFile
