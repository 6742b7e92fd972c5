#pragma once

#include <QString>

/// The left indent of every indented printed line: seven blanks of the
/// printer font.
inline const QString PrintIndent = QStringLiteral("       ");
