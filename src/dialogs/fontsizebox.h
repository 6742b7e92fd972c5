#pragma once

#include <optional>

class QFontDialog;

/// Qt's font dialog takes whole sizes only: its size box has a validator for
/// whole numbers and the dialog builds its font from that number. These give
/// the box sizes with a fraction (9.75, typed with the full stop or with the
/// locale's decimal sign), show the start size as it is, keep the sample in
/// that size and refuse OK while the box holds a size it cannot take.
///
/// The box is found as the dialog's one line edit with a whole-number
/// validator, and the sample by the object name Qt gives it
/// (qt_fontDialog_sampleEdit): Qt internals that the test
/// DesktopDialogsTest::fontDialogSizeBoxIsFound guards. Where the box is not
/// found the dialog keeps Qt's whole sizes.
namespace FontSizeBox {

/// Sets the box of dialog up for fractional sizes and shows size in it.
/// Call after the dialog's current font is set. False when the box is not
/// found.
bool takeFractions(QFontDialog &dialog, float size);

/// The size in the box of dialog; empty when the box is not found or holds
/// no size it can take.
std::optional<float> size(const QFontDialog &dialog);

} // namespace FontSizeBox
