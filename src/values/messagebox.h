#pragma once

/// Message-box types and answers of the program. A type is the buttons,
/// plus the icon, plus DefaultButton2 when the second button is the default.
namespace MessageBox {
enum Type {
    OkOnly = 0,
    OkCancel = 1,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
};
enum Answer { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

/// The buttons of type: OkOnly, OkCancel or YesNo.
constexpr int buttons(int type)
{
    return type & 7;
}
/// The icon of type: Critical, Question, Exclamation, Information or 0.
constexpr int icon(int type)
{
    return type & 0x70;
}
} // namespace MessageBox
