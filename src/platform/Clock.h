#pragma once

#include <QDate>
#include <QtGlobal>

// The device's clock: the time now in milliseconds since 1970-01-01 00:00 UTC, and
// today's date in local time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual QDate today() const = 0;
};

class SystemClock : public Clock
{
public:
    qint64 nowMs() const override;
    QDate today() const override;
};
