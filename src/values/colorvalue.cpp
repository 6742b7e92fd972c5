/*
 * Converts between QColor and a single integer that holds red in its lowest byte.
 */
#include "values/colorvalue.h"

#include "values/platformerror.h"

bool isColorValue(int value)
{
    return value >= 0 && value <= 0xFFFFFF;
}

QColor colorFromValue(int value)
{
    if (!isColorValue(value))
        throwInvalidValue();
    // 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int colorValue(const QColor &color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}
