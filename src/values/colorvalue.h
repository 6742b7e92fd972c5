#pragma once

#include <QColor>

/// Colors as the program stores and exchanges them: red + 256 * green +
/// 65536 * blue, each from 0 to 255.

/// True for 0 to 0xFFFFFF.
bool isColorValue(int value);
/// The color of value; throws PlatformError ("Invalid property value") for
/// a value outside 0 to 0xFFFFFF.
QColor colorFromValue(int value);
int colorValue(const QColor &color);
