#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

/// Reading a file that must be a regular file of bounded size: a folder, a
/// device or a FIFO in its place is refused without blocking on it, and a
/// file larger than the caller takes is never read into memory. Failures
/// throw PlatformError with a description that names the file.
namespace RegularFile {

/// True when something is at path (a link is followed) that is not a
/// regular file.
bool isOtherThanFile(const QString &path);

/// The file's bytes, or nothing when it holds more than maxBytes: judged on
/// the bytes read too, so a file that grew after its size was taken counts.
/// Its permissions go to *mode when asked for.
std::optional<QByteArray> readAtMost(const QString &path, qint64 maxBytes, unsigned *mode = nullptr);

/// The bytes of the regular file at path itself (a link is refused) when it
/// holds at most maxBytes and trusted() says yes of its owner's user id;
/// nothing otherwise. A file that cannot be read throws.
std::optional<QByteArray> readOwnedBy(
    const QString &path, qint64 maxBytes, const std::function<bool(unsigned owner)> &trusted);

/// The file's bytes, when it holds at most maxBytes; its permissions go to
/// *mode when asked for.
QByteArray read(const QString &path, qint64 maxBytes, unsigned *mode = nullptr);

/// The permissions of the regular file at path (a link is followed).
std::optional<unsigned> mode(const QString &path);

} // namespace RegularFile
