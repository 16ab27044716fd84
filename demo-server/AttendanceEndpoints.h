#pragma once

#include "Endpoint.h"

class DemoDatabase;
class DemoServer;

// Clock-in of a student by number ("attendance/clockIn"): recorded once a day; a second
// clock-in the same day, or an unknown student, is refused with the reason.
class AttendanceEndpoints
{
public:
    explicit AttendanceEndpoints(DemoDatabase &db)
        : m_db(db)
    { }

    void install(DemoServer &server);

    Reply clockIn(Call &call);

private:
    DemoDatabase &m_db;
};
