#pragma once

#include <QString>

/// Initialization-file access with the meaning of the classic profile calls:
/// sections and keys are found without regard to case (the first of a
/// duplicate wins), lines the program does not know are kept as they are,
/// and the file, section and key are created on the first write. Every write
/// replaces the file atomically.
namespace PrivateProfile {

/// The value's leading decimal integer, or defaultValue when the file, section
/// or key is missing.
int GetPrivateProfileInt(
    const QString &section, const QString &key, int defaultValue, const QString &fileName);

/// The value (or defaultValue) cut to bufferSize - 1 characters, as a
/// character buffer of bufferSize would return it.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
    int bufferSize, const QString &fileName);

/// Writes key=value into section; throws PlatformError when the file cannot
/// be written.
void WritePrivateProfileString(
    const QString &section, const QString &key, const QString &value, const QString &fileName);

} // namespace PrivateProfile
