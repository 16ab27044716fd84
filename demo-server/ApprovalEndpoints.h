#pragma once

#include "Endpoint.h"

#include <QString>

class DemoClock;
class DemoDatabase;
class DemoServer;

// The three approval lists (workflow documents, master-data documents, leave
// applications), their details and the actions on them. An action is taken at most once:
// the first one wins, and every later one on the same document is answered with 409.
class ApprovalEndpoints
{
public:
    enum class Kind { Workflow, Master };

    ApprovalEndpoints(DemoDatabase &db, const DemoClock &clock)
        : m_db(db)
        , m_clock(clock)
    { }

    void install(DemoServer &server);

    Reply workflowList(Call &call, Kind kind);
    Reply workflowDetail(Call &call);
    Reply masterDetail(Call &call);
    Reply runWorkflow(Call &call, Kind kind);

    Reply leaveList(Call &call);
    Reply leaveDetail(Call &call);
    Reply runLeave(Call &call);

    // The weekday of an ISO date as the client counts it, "1" (Sunday) to "7"; "" for a
    // text that is no date.
    static QString weekday(const QString &isoDate);

private:
    DemoDatabase &m_db;
    const DemoClock &m_clock;
};
