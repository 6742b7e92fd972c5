/*
 * Turns numbers into the program's text form and reads them back, with no use of the user's
 * locale.
 */
#include "values/numbertext.h"

#include "values/platformerror.h"

#include <cmath>

namespace NumberText {

QString fromInt(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString fromSingle(float value)
{
    // Seven significant digits give a single back exactly as it was typed (9.75, 7.8).
    QString digits = QString::number(double(value), 'g', 7);
    // A large value such as 1e+10 gets a capital E: " 1E+10".
    if (digits.contains(QLatin1Char('e')))
        digits = digits.toUpper();
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

double leadingNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    double value = 0;
    double scale = 0; // 0 until the decimal point is seen
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            const int digit = c.unicode() - '0';
            if (scale == 0) {
                value = value * 10 + digit;
            } else {
                scale /= 10;
                // For "12.5" the point sets scale to 1, then the 5 makes it 0.1 and adds 0.5.
                value += digit * scale;
            }
        } else if (c == QLatin1Char('.') && scale == 0) {
            scale = 1;
        } else {
            // Anything else ends the number, a second point included: "1.2.3" gives 1.2.
            break;
        }
    }
    if (!std::isfinite(value))
        value = 0;
    return negative ? -value : value;
}

int toLong(double value)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // A negated range test, so that NaN, which fails both comparisons, throws too.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw PlatformError(QStringLiteral("Overflow"));
    return int(rounded);
}

} // namespace NumberText
