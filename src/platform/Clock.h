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

// Test double: a clock that stands still until told otherwise.
class FixedClock : public Clock
{
public:
    explicit FixedClock(qint64 nowMs = 0)
        : m_now(nowMs)
    { }
    qint64 nowMs() const override { return m_now; }
    QDate today() const override;
    void setNowMs(qint64 ms) { m_now = ms; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now;
};
