#pragma once

/// The font a text view, the printer, the settings and the font dialog each
/// hold as four properties: name, size in points, bold and italic.

/// The largest size in points a text view or the printer takes: 2160 points
/// are 30 inches (72 points to the inch), past any screen or page. A larger
/// size, like a size of 0, is refused as an invalid value.
inline constexpr float MaxFontPoints = 2160;

/// Copies the four properties from one holder to another, in the one order
/// every copy keeps: name, size, bold, italic. Each property's copy runs
/// inside guard, which takes one step and handles its error as the caller
/// does (reports it and goes on, or ignores it): a property that fails leaves
/// the next ones to be copied all the same.
template <typename From, typename To, typename Guard> void copyFont(const From &from, To &to, Guard guard)
{
    guard([&] { to.setFontName(from.fontName()); });
    guard([&] { to.setFontSize(from.fontSize()); });
    guard([&] { to.setFontBold(from.fontBold()); });
    guard([&] { to.setFontItalic(from.fontItalic()); });
}
