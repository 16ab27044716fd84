/*
 * Reads the system's clock, and turns the fixed clock's milliseconds into a local date.
 */
#include "Clock.h"

#include <QDateTime>

qint64 SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

QDate FixedClock::today() const
{
    return QDateTime::fromMSecsSinceEpoch(m_now).toLocalTime().date();
}
