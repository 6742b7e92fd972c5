/*
 * Describes a color in words followed by its channel values. Nearly equal channels are named by
 * lightness alone; other colors take their name from the hue angle, then a dark or light form at
 * the extremes of lightness.
 */
#include "values/colorname.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Greys: a color whose red, green and blue lie this close together.
constexpr int greyChroma = 32;

QString greyName(double lightness)
{
    if (lightness < 0.1)
        return QStringLiteral("black");
    if (lightness < 0.4)
        return QStringLiteral("dark grey");
    if (lightness < 0.65)
        return QStringLiteral("grey");
    if (lightness < 0.9)
        return QStringLiteral("light grey");
    return QStringLiteral("white");
}

// The hues by the angle each one ends at.
QString hueName(int hue)
{
    struct Hue {
        int endsAt;
        const char *name;
    };
    static constexpr std::array<Hue, 12> hues{{{15, "red"}, {45, "orange"}, {70, "yellow"},
        {100, "yellow green"}, {140, "green"}, {165, "sea green"}, {195, "cyan"}, {225, "sky blue"},
        {255, "blue"}, {285, "violet"}, {320, "magenta"}, {345, "pink"}}};
    // Ends are exclusive and must ascend, as the first match wins: 15 is orange, not red.
    for (const Hue &h : hues)
        if (hue < h.endsAt)
            return QString::fromLatin1(h.name);
    // Angles from 345 up wrap round to red.
    return QStringLiteral("red");
}

QString colorWord(const QColor &color)
{
    const int r = color.red(), g = color.green(), b = color.blue();
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 510.0;
    // Tested before the hue, since a pure grey has hue -1 in Qt and would come out as "red".
    if (high - low < greyChroma)
        return greyName(lightness);
    const QString hue = hueName(color.hslHue());
    // For example, 100, 50, 0 has hue 30 and lightness 150 / 510 = 0.29, so it is "brown".
    if (lightness < 0.3)
        return hue == QLatin1String("orange") ? QStringLiteral("brown") : QStringLiteral("dark ") + hue;
    if (lightness > 0.75)
        return QStringLiteral("light ") + hue;
    return hue;
}

} // namespace

QString spokenColor(const QColor &color)
{
    return QStringLiteral("%1, red %2, green %3, blue %4")
        .arg(colorWord(color))
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}
