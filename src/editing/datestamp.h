#pragma once

#include <QString>

class QDate;
class QLocale;

/// The date F5 types: month, day and year of two digits each, in that
/// order whatever the language, joined by the separator of the desktop's
/// short date form.
namespace DateStamp {

/// What stands between the first two fields of locale's short date form
/// ("." for dd.MM.yy); "/" where there is nothing but blanks (a form with
/// the month's name) or nothing at all.
QString separator(const QLocale &locale);

/// date as MM, dd and yy joined by locale's separator: 12/21/95, 12.21.95.
QString of(const QDate &date, const QLocale &locale);

} // namespace DateStamp
