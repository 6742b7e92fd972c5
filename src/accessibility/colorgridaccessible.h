#pragma once

/// The color dialog's basic colors as a screen reader reads them: a list of
/// cells, each named by its color (a name, its red, green and blue), the
/// one the keyboard is on told as it moves, and the dialog's current color
/// when the grid takes the focus.
namespace ColorGridAccessible {
/// The basic colors of every color dialog get this interface; once is enough.
void install();
} // namespace ColorGridAccessible
