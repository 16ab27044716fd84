#pragma once

#include "Endpoint.h"

class DemoClock;
class DemoDatabase;
class DemoServer;

// Broadcast messages: the list for a signed-in user and role ("message/getMessageList")
// and the read mark ("message/updateRead"), kept per user in the database.
class MessageEndpoints
{
public:
    MessageEndpoints(DemoDatabase &db, const DemoClock &clock)
        : m_db(db)
        , m_clock(clock)
    { }

    void install(DemoServer &server);

    Reply messageList(Call &call);
    Reply updateRead(Call &call);

private:
    // The user's role in the company, or -1 when the user is none of its.
    qint64 roleOf(qint64 userNo, qint64 compId, bool *ok);

    DemoDatabase &m_db;
    const DemoClock &m_clock;
};
