#pragma once

#include <QString>

/// The path of the program's file name + extension in directory (".dat",
/// ".ini", ...).
QString programFilePath(const QString &directory, const QString &name, const char *extension);
