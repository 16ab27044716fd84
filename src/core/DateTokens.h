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
} // namespace DateTokens
