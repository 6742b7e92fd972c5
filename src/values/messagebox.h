#pragma once

/// Message-box types and answers of the program.
namespace MessageBox {
enum Type {
    OkOnly = 0,
    OkCancel = 1,
    YesNo = 4,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
};
enum Answer { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };
} // namespace MessageBox
