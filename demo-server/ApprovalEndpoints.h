#pragma once

#include <QJsonObject>
#include <QString>

class DemoDatabase;
class FormFields;

// The three approval lists (workflow documents, master-data documents, leave
// applications), their details and the actions on them. An action is taken at most once:
// the first one wins, and every later one on the same document is answered with 409.
class ApprovalEndpoints
{
public:
    enum class Kind { Workflow, Master };

    explicit ApprovalEndpoints(DemoDatabase &db)
        : m_db(db)
    { }

    QJsonObject workflowList(const FormFields &form, Kind kind);
    QJsonObject workflowDetail(const FormFields &form);
    QJsonObject masterDetail(const FormFields &form);
    QJsonObject runWorkflow(const FormFields &form, Kind kind);

    QJsonObject leaveList(const FormFields &form);
    QJsonObject leaveDetail(const FormFields &form);
    QJsonObject runLeave(const FormFields &form);

    // The weekday of an ISO date as the client counts it, "1" (Sunday) to "7"; "" for a
    // text that is no date.
    static QString weekday(const QString &isoDate);

private:
    DemoDatabase &m_db;
};
