#pragma once

#include <QList>
#include <QString>

#include <utility>

/// Initialization-file access with the meaning of the classic profile calls:
/// sections and keys are found without regard to case (the first of a
/// duplicate wins), lines the program does not know are kept as they are,
/// and the file, section and key are created on the first write. Every write
/// replaces the file atomically. A leading UTF-8 byte-order mark is skipped
/// and kept; lines added to a CR LF file end in CR LF.
namespace PrivateProfile {

/// The value's leading decimal integer, or defaultValue when the file, section
/// or key is missing.
int readInt(const QString &section, const QString &key, int defaultValue, const QString &fileName);

/// The value (or defaultValue) cut to bufferSize - 1 characters, as a
/// character buffer of bufferSize would return it.
QString readString(const QString &section, const QString &key, const QString &defaultValue, int bufferSize,
    const QString &fileName);

/// Throws PlatformError when the file exists but cannot be used: it is not a
/// regular file, is too large to be a settings file, or cannot be read. The
/// readers then give the defaults and the writers refuse.
void checkUsable(const QString &fileName);

/// Writes key=value into section; throws PlatformError when the file cannot
/// be written, or exists but cannot be used.
void writeString(const QString &section, const QString &key, const QString &value, const QString &fileName);
/// Writes every key=value of entries into section in one rewrite of the
/// file, none at all when the file holds those bytes already; throws as
/// writeString().
void writeStrings(
    const QString &section, const QList<std::pair<QString, QString>> &entries, const QString &fileName);

} // namespace PrivateProfile
