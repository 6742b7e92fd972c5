#pragma once

#include "widgets/linesize.h"

#include <QByteArray>
#include <QString>

/// The notes' text encodings. Files are UTF-8; a file brought over in
/// Windows-1252 is written back in Windows-1252 while every character of the
/// text fits it, so it keeps its bytes and its size. A mostly-UTF-8 file with
/// stray bytes (mixed) reads its valid sequences as UTF-8 and only the stray
/// bytes as Windows-1252.
namespace TextEncoding {

enum class Encoding { Utf8, Windows1252, Mixed };

/// A file's text and how it was read.
struct Content {
    QString text;
    Encoding encoding = Encoding::Utf8;
    /// The bytes a mixed file was read from: what is left unchanged of its
    /// text is written back as these bytes.
    QByteArray bytes;
};

/// Bytes to text: UTF-8; Windows-1252 for a file that is not valid UTF-8 and
/// holds no multi-byte UTF-8 character; otherwise mixed. No byte is lost.
Content decode(const QByteArray &bytes);
/// Text to bytes in encoding; Windows-1252 falls back to UTF-8 for a text
/// with a character outside that code page. Mixed text is all UTF-8 here.
QByteArray encode(const QString &text, Encoding encoding = Encoding::Utf8);
/// Text to bytes the way loaded was read. For a mixed file the stretches at
/// the start and the end of the text that are unchanged since loading keep
/// their bytes, stray bytes included, and the edited stretch between them is
/// UTF-8; so an unchanged file keeps every byte, and the file always reads
/// back as text.
QByteArray encode(const QString &text, const Content &loaded);

/// Measures a line as encode() writes it in encoding, for a size count kept
/// line by line: a Windows-1252 text takes one byte per character while every
/// character fits, and its UTF-8 size once one does not.
LineSizer lineSizer(Encoding encoding);

} // namespace TextEncoding
