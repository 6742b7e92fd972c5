#pragma once

#include <QtGlobal>

#include <cmath>

/// Sizes and positions of windows and printed pages are counted in twips,
/// 1440 to the inch.
constexpr double TwipsPerInch = 1440.0;

/// Twips per screen pixel at dotsPerInch, at least 1.
inline int twipsPerPixel(double dotsPerInch)
{
    return qMax(1, qRound(TwipsPerInch / dotsPerInch));
}

/// Whole pixels for twips, rounded to the nearest.
inline int twipsToPixels(int twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

/// Device dots (of a printer, say) for twips at dotsPerInch, and back.
inline double twipsToDots(double twips, double dotsPerInch)
{
    return twips * dotsPerInch / TwipsPerInch;
}
inline double dotsToTwips(double dots, double dotsPerInch)
{
    return dots * TwipsPerInch / dotsPerInch;
}
