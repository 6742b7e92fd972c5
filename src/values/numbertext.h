#pragma once

#include <QString>

/// The program's one number form: decimal, a leading blank when zero or
/// positive, a minus sign otherwise, a full stop as decimal separator.
namespace NumberText {
QString fromInt(long long value);
QString fromSingle(float value);
/// The leading decimal number of a text (blanks skipped, optional sign,
/// digits, one decimal point); 0 when there is none.
double leadingNumber(const QString &text);
/// value rounded to a whole number; throws PlatformError("Overflow") when it
/// does not fit a 32-bit integer.
int toLong(double value);
} // namespace NumberText
