#pragma once

#include "platform/linesize.h"

#include <QByteArray>
#include <QString>

/// The notes data file and its backup: the text byte for byte, lines
/// separated by CR LF, nothing added. Files are UTF-8; a file brought over in
/// Windows-1252 is written back in Windows-1252 while every character of the
/// text fits it, so it keeps its bytes and its size.
namespace DataFile {

enum class Encoding { Utf8, Windows1252 };

struct Content {
    QString text;
    Encoding encoding = Encoding::Utf8;
};

/// The longest data file that loads.
constexpr qint64 MaxBytes = 32000;

/// True for an ordinary file (not a directory or a device).
bool FileExists(const QString &path);

/// The file's length in bytes; throws PlatformError when it cannot be read.
qint64 length(const QString &path);

/// The file's text; throws PlatformError when it cannot be read.
Content read(const QString &path);

/// Replaces the file with text; throws PlatformError, leaving the old file
/// whole, when it cannot be written.
void write(const QString &path, const QString &text, Encoding encoding = Encoding::Utf8);

/// Bytes to text: UTF-8, or Windows-1252 for a file that is not valid UTF-8,
/// so that no byte is lost.
Content decode(const QByteArray &bytes);
/// Text to bytes in encoding; Windows-1252 falls back to UTF-8 for a text
/// with a character outside that code page.
QByteArray encode(const QString &text, Encoding encoding = Encoding::Utf8);

/// Measures a line as encode() writes it in encoding, for a size count kept
/// line by line: a Windows-1252 text takes one byte per character while every
/// character fits, and its UTF-8 size once one does not.
LineSizer lineSizer(Encoding encoding);

} // namespace DataFile
