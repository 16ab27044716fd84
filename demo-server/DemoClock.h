#pragma once

#include <QDate>
#include <QDateTime>

// The demo server's one calendar: the seed is laid around its today, the ageing, the
// messages' days left, the clock-ins and the report pages read it. It follows the system
// clock, or stays on a day fixed for tests and screenshots (--today), the time of day
// still running.
class DemoClock
{
public:
    explicit DemoClock(const QDate &fixedDay = QDate())
        : m_day(fixedDay)
    { }

    bool isFixed() const { return m_day.isValid(); }
    QDate today() const { return isFixed() ? m_day : QDate::currentDate(); }
    // Local time now, on the fixed day when there is one.
    QDateTime now() const
    {
        const QDateTime system = QDateTime::currentDateTime();
        return isFixed() ? QDateTime(m_day, system.time()) : system;
    }

private:
    QDate m_day;
};
