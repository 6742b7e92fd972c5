#pragma once

#include <Qt>

/// The codes the views' key events carry: virtual-key codes in key-down,
/// character codes in key-press (the shared ones have the same value in both).
namespace KeyCode {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Insert = 45;
} // namespace KeyCode

/// The bits of a key-down's shift state.
namespace ShiftBit {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace ShiftBit

/// The virtual-key code of a Qt key; 0 for a key that has none.
int virtualKey(int qtKey);
/// The shift state of Qt's modifiers: ShiftBit values or'ed together.
int shiftState(Qt::KeyboardModifiers modifiers);
