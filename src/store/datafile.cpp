/*
 * Pairs a size-limited read with the decoder and an atomic replace with the encoder; write() needs
 * the Content that read() returned, because the encoding to write in comes from it.
 */
#include "store/datafile.h"

#include "files/atomicfile.h"
#include "files/regularfile.h"

#include <QFileInfo>

namespace DataFile {

bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

std::optional<TextEncoding::Content> read(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::readAtMost(path, MaxBytes);
    if (!bytes)
        return std::nullopt;
    return TextEncoding::decode(*bytes);
}

void write(const QString &path, const QString &text, const TextEncoding::Content &loaded)
{
    AtomicFile::write(path, TextEncoding::encode(text, loaded));
}

} // namespace DataFile
