#pragma once

#include <QColor>
#include <QString>

/// A color as a person hears it: a name ("dark red", "light grey") and its
/// red, green and blue, e.g. "dark red, red 128, green 0, blue 0".
QString spokenColor(const QColor &color);
