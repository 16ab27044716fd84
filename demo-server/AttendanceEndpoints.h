#pragma once

#include "Endpoint.h"

class DemoClock;
class DemoDatabase;
class DemoServer;

// Clock-in of a student by number ("attendance/clockIn"): recorded once a day; a second
// clock-in the same day, or an unknown student, is refused with the reason.
class AttendanceEndpoints
{
public:
    AttendanceEndpoints(DemoDatabase &db, const DemoClock &clock)
        : m_db(db)
        , m_clock(clock)
    { }

    void install(DemoServer &server);

    Reply clockIn(Call &call);

private:
    DemoDatabase &m_db;
    const DemoClock &m_clock;
};
