#include "store/basefile.h"

#include "files/privatefile.h"
#include "store/datafile.h"

#include <QFileInfo>

namespace BaseFile {

void write(const QString &path, const QString &text)
{
    PrivateFile::makeFolder(QFileInfo(path).absolutePath());
    PrivateFile::write(path, text.toUtf8());
}

std::optional<QString> read(const QString &path)
{
    // A text this long is no base of notes that load.
    const std::optional<QByteArray> bytes = PrivateFile::read(path, 4 * DataFile::MaxBytes);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

} // namespace BaseFile
