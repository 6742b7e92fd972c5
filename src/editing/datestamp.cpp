/*
 * Writes the date in fixed two-digit fields and takes only the separator from the locale, by
 * scanning its short form for field letters.
 */
#include "editing/datestamp.h"

#include <QDate>
#include <QLocale>

namespace {

bool isField(QChar c)
{
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

} // namespace

QString DateStamp::separator(const QLocale &locale)
{
    const QString form = locale.dateFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < form.size() && !isField(form[i]))
        ++i;
    // In yyyy-MM-dd this run ends at 4, and the next loop collects "-" before the M at 5.
    while (i < form.size() && isField(form[i]))
        ++i;
    QString between;
    for (; i < form.size() && !isField(form[i]); ++i)
        if (form[i] != QLatin1Char('\'')) // quotes mark literal text, and are not shown
            between += form[i];
    // Trimmed only for the test: "d. M. yy" keeps its blank and gives ". ".
    return between.trimmed().isEmpty() ? QStringLiteral("/") : between;
}

QString DateStamp::of(const QDate &date, const QLocale &locale)
{
    // Digits whatever the desktop's language.
    const QLocale digits = QLocale::c();
    const QString sep = separator(locale);
    return digits.toString(date, QStringLiteral("MM")) + sep + digits.toString(date, QStringLiteral("dd"))
        + sep + digits.toString(date, QStringLiteral("yy"));
}
