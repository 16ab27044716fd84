#include "DateTokens.h"

#include "Clock.h"
#include "Platform.h"

namespace DateTokens {

QString format(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString get_date(const QString &token, const QDate &today)
{
    QDate date = today;
    if (token == QLatin1String("STARTOFTHISMONTH"))
        date = QDate(today.year(), today.month(), 1);
    else if (token == QLatin1String("ENDOFTHISMONTH"))
        date = QDate(today.year(), today.month(), today.daysInMonth());
    else if (token == QLatin1String("7DAYSBEFORE"))
        // Six back, so that the range from it to today spans seven calendar days.
        date = today.addDays(-6);
    return format(date);
}

QString get_date(const QString &token)
{
    return get_date(token, Platform::clock().today());
}

} // namespace DateTokens
