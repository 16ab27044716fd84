/*
 * Resolves preset words to dates and turns date texts into wording for people. get_date() picks a
 * day relative to today and hands it to format(); readable() and rangeForPeople() go the other
 * way, through parsed() and words(). Nothing but the locale is kept between calls.
 */
#include "DateTokens.h"

#include "Clock.h"
#include "Platform.h"

#include <QLocale>

namespace DateTokens {

namespace {
// Ten characters are kept after trimming, so "2027-01-04 08:30" reads as 4 January; a text that
// does not parse gives an invalid QDate, which callers must test.
QDate parsed(const QString &text)
{
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}
// Names of days and months in the app's own language, whatever the device's.
const QLocale &words()
{
    static const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    return english;
}
} // namespace

QString readable(const QString &text)
{
    const QDate d = parsed(text);
    return d.isValid() ? words().toString(d, QStringLiteral("ddd d MMM yyyy")) : QString();
}

QString rangeForPeople(const QString &from, const QString &to)
{
    const QDate a = parsed(from), b = parsed(to);
    if (!a.isValid() || !b.isValid())
        return from + QStringLiteral(" to ") + to;
    if (a == b)
        return from + QStringLiteral(" (") + readable(from) + QStringLiteral("), one day");
    // Across a year end both sides carry their year: 2026-12-30 and 2027-01-04 give "Wed 30 Dec
    // 2026 to Mon 4 Jan 2027".
    const QString first = words().toString(
        a, a.year() == b.year() ? QStringLiteral("ddd d MMM") : QStringLiteral("ddd d MMM yyyy"));
    return from + QStringLiteral(" to ") + to + QStringLiteral(" (") + first +
        QStringLiteral(" to ") + readable(to) + QLatin1Char(')');
}

QString format(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString get_date(const QString &token, const QDate &today)
{
    // Words match exactly, case included.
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
