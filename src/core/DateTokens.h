#pragma once

#include <QDate>
#include <QString>

// The words with which a menu record presets a date range, resolved against today's
// local date and written "YYYY-MM-DD". Anything that is not one of the four words, a
// literal date included, stands for today.
namespace DateTokens {
// Today from the platform clock.
QString get_date(const QString &token);
QString get_date(const QString &token, const QDate &today);
// "YYYY-MM-DD", four-digit year and two-digit month and day.
QString format(const QDate &date);
// A date text as a person reads it beside the text itself: "2027-01-04" gives
// "Mon 4 Jan 2027"; a text that is no "YYYY-MM-DD" date (a time after it is allowed) gives "".
QString readable(const QString &text);
// A range of days for a list row: "2027-01-04 to 2027-01-08 (Mon 4 Jan to Fri 8 Jan 2027)",
// and for one day "2027-01-04 (Mon 4 Jan 2027), one day". Texts that are no dates are
// joined as they came.
QString rangeForPeople(const QString &from, const QString &to);
} // namespace DateTokens
