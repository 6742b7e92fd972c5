#pragma once

/// A combo box as a screen reader reads it: its shown item as its text and
/// value, read on focus and on Where Am I, and told to the screen reader
/// when the user changes it. Qt's own combo box keeps the item in a list
/// that reports no selection, so a screen reader finds no value in it.
namespace ComboBoxAccessible {
/// Every combo box of the program (not the editable ones) gets this
/// interface; once is enough.
void install();
} // namespace ComboBoxAccessible
