/*
 * Serves the approval lists, the document details and the decisions for workflow documents, master
 * documents and leave applications. A client lists what is pending for a user, opens an entry by
 * the identifiers from its list row, then sends a decision. Workflow and master documents share
 * their list and decision handlers, told apart by a Kind, while each has its own detail query. The
 * database holds all state between calls: a decision moves a row out of pending, which removes it
 * from the list and makes later decisions on it fail with 409.
 */
#include "ApprovalEndpoints.h"

#include "DemoClock.h"
#include "DemoDatabase.h"
#include "DemoServer.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QSqlQuery>

namespace {

Reply answer(int code, const QString &message)
{
    return Reply::message(code, message);
}

Reply serverFault()
{
    return answer(500, QStringLiteral("The server could not complete the request."));
}

// The returned text is bound against the kind column, so it has to match the stored values
// exactly. workflowDetail and masterDetail write the same two words directly in their SQL.
QString kindName(ApprovalEndpoints::Kind kind)
{
    return kind == ApprovalEndpoints::Kind::Master ? QStringLiteral("master")
                                                   : QStringLiteral("workflow");
}

// The first is for a document that the user, company and kind do not lead to, the second for one
// that was found but is no longer pending.
const QString kNotWaiting = QStringLiteral("This document is not waiting for your action.");
const QString kAlreadyTaken = QStringLiteral("Action already taken on this document.");

} // namespace

// The handlers capture this, so this object has to live as long as the server can call them.
void ApprovalEndpoints::install(DemoServer &server)
{
    const Field comp = Field::number(QStringLiteral("comp_id"));
    const Field user = Field::number(QStringLiteral("user_no"));
    const Field role = Field::number(QStringLiteral("role_no")).orEmpty();
    const Field programDir = Field::text(QStringLiteral("program_dir"));
    const auto text = [](const char *name) {
        return Field::text(QString::fromLatin1(name));
    };
    // A state that is not a number gets the same 400 text that runWorkflow gives for a number the
    // document does not offer.
    const Field state = Field::number(QStringLiteral("state"))
                            .refusedAs(400,
                                       QStringLiteral("This action is not offered for the "
                                                      "document."));
    // Two passes register four endpoints, getWorkflowList and runWorkFlow under each prefix. The
    // lambdas take kind by value because the loop variable is gone by the time a request arrives.
    for (Kind kind : {Kind::Workflow, Kind::Master}) {
        const QString base =
            kind == Kind::Master ? QStringLiteral("masterWorkflow/") : QStringLiteral("workflow/");
        server.addEndpoint(base + QStringLiteral("getWorkflowList"), {comp, user, role},
                           [this, kind](Call &call) { return workflowList(call, kind); });
        server.addEndpoint(base + QStringLiteral("runWorkFlow"),
                           {comp, user, text("wf_id"), text("action"), state, programDir},
                           [this, kind](Call &call) { return runWorkflow(call, kind); });
    }
    // The detail endpoints are registered one by one because they differ in fields and handler:
    // only the workflow one needs doc_type to find its document.
    server.addEndpoint(
        QStringLiteral("workflow/getDocumentDetail"),
        {comp, text("doc_type"), text("hd_transno"), text("hd_type1"), text("hd_type2")},
        [this](Call &call) { return workflowDetail(call); });
    server.addEndpoint(QStringLiteral("masterWorkflow/getDocumentDetail"),
                       {comp, text("hd_type1"), text("hd_transno"), text("hd_type2")},
                       [this](Call &call) { return masterDetail(call); });
    server.addEndpoint(QStringLiteral("eleave/getLeaveList"), {comp, user, role},
                       [this](Call &call) { return leaveList(call); });
    server.addEndpoint(QStringLiteral("eleave/getLeaveDetail"),
                       {comp, text("lv_id"), text("lv_hd_id"), text("emp_id")},
                       [this](Call &call) { return leaveDetail(call); });
    server.addEndpoint(QStringLiteral("eleave/runEleave"),
                       {user, comp, text("lv_id"), text("approverID"), text("approverLevel"),
                        text("approvalStatus"), text("approvalRemark"), text("approvalCC"),
                        text("approvalEntry"), programDir},
                       [this](Call &call) { return runLeave(call); });
}

// Turns an ISO date into the client's day number as text: Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7
// + 1 = 2 and Saturday 6 % 7 + 1 = 7. An empty or malformed date gives an empty string, not a
// number.
QString ApprovalEndpoints::weekday(const QString &isoDate)
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    if (!date.isValid())
        return QString();
    // QDate counts Monday as 1 and Sunday as 7; the client counts Sunday as 1.
    return QString::number(date.dayOfWeek() % 7 + 1);
}

// A document is listed when it is pending, belongs to the company and kind, and has the user among
// its assignees. The same joins guard runWorkflow, so what is listed here can also be acted on
// there until someone decides it.
Reply ApprovalEndpoints::workflowList(Call &call, Kind kind)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    QJsonArray rows;
    {
        bool ok = false;
        QSqlQuery q = m_db.run(
            QStringLiteral("SELECT d.wf_id, d.doc_title, d.state_desc, d.choice1, d.choice2,"
                           " d.choice3, d.choice4, d.choice5, d.doc_type, d.hd_transno,"
                           " d.hd_type1, d.hd_type2 FROM wf_document d JOIN wf_assignee a"
                           " ON a.wf_id = d.wf_id WHERE d.comp_id = ? AND a.user_no = ?"
                           " AND d.kind = ? AND d.status = 'pending' ORDER BY d.wf_id"),
            {compId, userNo, kindName(kind)}, &ok);
        if (!ok)
            return serverFault();
        while (q.next()) {
            // The last four values are the keys with which the client asks for the detail, so they
            // have to be sent back unchanged.
            QJsonObject row {{"wf_id", q.value(0).toString()},
                             {"doc_title", q.value(1).toString()},
                             {"wf_workflow_state_desc", q.value(2).toString()},
                             {"doc_type", q.value(8).toString()},
                             {"hd_transno", q.value(9).toString()},
                             {"hd_type1", q.value(10).toString()},
                             {"hd_type2", q.value(11).toString()}};
            // The choices are columns 3 to 7 of the select, so wf_choice1 is read from column 2 +
            // 1 = 3 and wf_choice5 from column 7. Inserting a column before them would shift this
            // mapping.
            for (int n = 1; n <= 5; ++n)
                row.insert(QStringLiteral("wf_choice%1").arg(n),
                           DemoDatabase::toJson(q.value(2 + n)));
            rows.append(row);
        }
    }
    return Reply::rows(QStringLiteral("wf_list"), rows,
                       kind == Kind::Master
                           ? QStringLiteral("No master documents are waiting for you.")
                           : QStringLiteral("No workflow documents are waiting for you."));
}

// Finds one document by company and its four keys, then reads its lines by the wf_id found. Status
// is not part of the search, so a document that has been decided can still be opened.
Reply ApprovalEndpoints::workflowDetail(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    bool ok = false;
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT d.wf_id, h.type_text, h.doc_type_name, h.doc_ref_no, h.doc_date,"
                       " h.store_code, h.store_name, h.cust_code, h.cust_name, h.doc_amount,"
                       " h.yourno, h.deldate, h.promise_date FROM wf_document d"
                       " JOIN doc_header h ON h.wf_id = d.wf_id WHERE d.kind = 'workflow'"
                       " AND d.comp_id = ? AND d.doc_type = ? AND d.hd_transno = ?"
                       " AND d.hd_type1 = ? AND d.hd_type2 = ?"),
        {compId, call.text(QStringLiteral("doc_type")), call.text(QStringLiteral("hd_transno")),
         call.text(QStringLiteral("hd_type1")), call.text(QStringLiteral("hd_type2"))},
        &ok);
    if (!ok)
        return serverFault();
    // A document that is not found is no error to the client: it gets code 200 with a null
    // doc_header, and neither type nor doc_details. The other two detail handlers answer in the
    // same way.
    if (!q.next())
        return QJsonObject {{"code", 200}, {"doc_header", QJsonValue::Null}};

    const QString wfId = q.value(0).toString();
    // Column 0 is kept apart as wfId and column 1 as type, so the header starts at column 2. Its
    // doc_type is therefore the doc_type_name from doc_header, not the doc_type the request
    // searched by.
    const QJsonObject header {
        {"doc_type", q.value(2).toString()},    {"doc_ref_no", q.value(3).toString()},
        {"doc_date", q.value(4).toString()},    {"store_code", q.value(5).toString()},
        {"store_name", q.value(6).toString()},  {"cust_code", q.value(7).toString()},
        {"cust_name", q.value(8).toString()},   {"doc_amount", q.value(9).toDouble()},
        {"yourno", q.value(10).toString()},     {"deldate", q.value(11).toString()},
        {"promiseDate", q.value(12).toString()}};
    const QString type = q.value(1).toString();

    // A document without lines gives an empty doc_details array and still counts as found.
    QSqlQuery lines = m_db.run(QStringLiteral("SELECT product_code, product_name, product_desc,"
                                              " quantity, amount FROM doc_line WHERE wf_id = ?"
                                              " ORDER BY line_no"),
                               {wfId}, &ok);
    if (!ok)
        return serverFault();
    QJsonArray details;
    while (lines.next()) {
        details.append(QJsonObject {{"product_code", DemoDatabase::toJson(lines.value(0))},
                                    {"product_name", lines.value(1).toString()},
                                    {"product_desc", lines.value(2).toString()},
                                    {"quantity", DemoDatabase::toJson(lines.value(3))},
                                    {"amount", lines.value(4).toDouble()}});
    }
    // type stands beside doc_header in the reply, not inside it.
    return QJsonObject {
        {"code", 200}, {"type", type}, {"doc_header", header}, {"doc_details", details}};
}

// Works like workflowDetail but on master_header, without doc_type among the keys and without
// lines.
Reply ApprovalEndpoints::masterDetail(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    bool ok = false;
    QSqlQuery q =
        m_db.run(QStringLiteral("SELECT h.dcode, h.dname, h.masttype, h.dprice, h.dcost, h.taxcode,"
                                " h.dlimit, h.currcode, h.termname FROM wf_document d"
                                " JOIN master_header h ON h.wf_id = d.wf_id WHERE d.kind = 'master'"
                                " AND d.comp_id = ? AND d.hd_type1 = ? AND d.hd_transno = ?"
                                " AND d.hd_type2 = ?"),
                 {compId, call.text(QStringLiteral("hd_type1")),
                  call.text(QStringLiteral("hd_transno")), call.text(QStringLiteral("hd_type2"))},
                 &ok);
    if (!ok)
        return serverFault();
    if (!q.next())
        return QJsonObject {{"code", 200}, {"doc_header", QJsonValue::Null}};
    const QJsonObject header {
        {"dcode", q.value(0).toString()},    {"dname", q.value(1).toString()},
        {"masttype", q.value(2).toString()}, {"dprice", q.value(3).toDouble()},
        {"dcost", q.value(4).toDouble()},    {"taxcode", q.value(5).toString()},
        {"dlimit", q.value(6).toDouble()},   {"currcode", q.value(7).toString()},
        {"termname", q.value(8).toString()}};
    return QJsonObject {{"code", 200}, {"doc_header", header}};
}

// Checks in order that the user may act on the document, that it is still pending and that the
// action is offered, then records the decision. The order decides the reply: a document already
// done answers 409 even when the action sent is wrong as well.
Reply ApprovalEndpoints::runWorkflow(Call &call, Kind kind)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    const qint64 state = call.number(QStringLiteral("state"));
    const QString wfId = call.text(QStringLiteral("wf_id"));
    const QString action = call.text(QStringLiteral("action"));

    bool ok = false;
    // Status is column 0 and the choices are columns 1 to 5, so state serves directly as the
    // column index: state 2 is compared with choice2. The range test has to come before that read,
    // since state 0 would compare the action with the status. The test for an empty action keeps
    // an unused choice, which reads as empty text, from matching.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT d.status, d.choice1, d.choice2, d.choice3,"
                                          " d.choice4, d.choice5 FROM wf_document d"
                                          " JOIN wf_assignee a ON a.wf_id = d.wf_id"
                                          " WHERE d.wf_id = ? AND d.comp_id = ? AND d.kind = ?"
                                          " AND a.user_no = ?"),
                           {wfId, compId, kindName(kind), userNo}, &ok);
    if (!ok)
        return serverFault();
    // No row means that the document is unknown, belongs to another company or kind, or is not
    // assigned to this user. The reply does not tell these apart.
    if (!q.next())
        return answer(409, kNotWaiting);
    if (q.value(0).toString() != QLatin1String("pending"))
        return answer(409, kAlreadyTaken);
    // The action must be one the document offers, under the number it was offered with.
    if (state < 1 || state > 5 || action.isEmpty() || q.value(int(state)).toString() != action)
        return answer(400, QStringLiteral("This action is not offered for the document."));

    // The status test in the update itself makes the first action the only one.
    QSqlQuery update =
        m_db.run(QStringLiteral("UPDATE wf_document SET status = 'done', acted_by = ?,"
                                " acted_action = ?, acted_state = ?, acted_program_dir = ?,"
                                " acted_at = ? WHERE wf_id = ? AND status = 'pending'"),
                 {userNo, action, state, call.text(QStringLiteral("program_dir")),
                  m_clock.now().toString(Qt::ISODate), wfId},
                 &ok);
    if (!ok)
        return serverFault();
    // Two assignees can both read pending above. The first update changes one row; the second
    // finds the status already done, changes none and ends here with 409, leaving the recorded
    // action as it was.
    if (update.numRowsAffected() != 1)
        return answer(409, kAlreadyTaken);
    return answer(200, QStringLiteral("Workflow run successful."));
}

// Unlike documents, an application has a single approver, held in its own row, so no join is
// needed. The earliest leave comes first, and lv_id settles equal dates.
Reply ApprovalEndpoints::leaveList(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    QJsonArray rows;
    {
        bool ok = false;
        QSqlQuery q = m_db.run(
            QStringLiteral("SELECT lv_id, lv_hd_id, emp_id, emp_name, lv_type, lv_date_from,"
                           " lv_date_to, approval_emp_id, approval_level, approval_email_cc,"
                           " cc_omitted FROM leave_application WHERE comp_id = ?"
                           " AND approver_user_no = ? AND status = 'pending'"
                           " ORDER BY lv_date_from, lv_id"),
            {compId, userNo}, &ok);
        if (!ok)
            return serverFault();
        while (q.next()) {
            QJsonObject row {{"lv_id", q.value(0).toString()},
                             {"lv_hd_id", q.value(1).toString()},
                             {"emp_id", q.value(2).toString()},
                             {"emp_name", q.value(3).toString()},
                             {"lv_type", q.value(4).toString()},
                             {"lv_date_from", q.value(5).toString()},
                             {"lv_date_to", q.value(6).toString()},
                             {"approval_emp_id", q.value(7).toString()},
                             {"approval_level", DemoDatabase::toJson(q.value(8))}};
            // When cc_omitted is set the key is left out altogether, so the client has to cope
            // with a missing approval_email_cc as well as with an empty one.
            if (!q.value(10).toBool())
                row.insert(QStringLiteral("approval_email_cc"), DemoDatabase::toJson(q.value(9)));
            rows.append(row);
        }
    }
    return Reply::rows(QStringLiteral("el_list"), rows,
                       QStringLiteral("No leave applications are waiting for you."));
}

// The three identifiers come from the list row and must all match within the company. Status plays
// no part, so a decided application can still be read.
Reply ApprovalEndpoints::leaveDetail(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    bool ok = false;
    QSqlQuery q =
        m_db.run(QStringLiteral("SELECT lv_apply_date, lv_date_from, lv_date_to,"
                                " emp_name, lv_type, lv_note, diffdays, lv_half_day,"
                                " lv_half_category FROM leave_application"
                                " WHERE lv_id = ? AND lv_hd_id = ? AND emp_id = ?"
                                " AND comp_id = ?"),
                 {call.text(QStringLiteral("lv_id")), call.text(QStringLiteral("lv_hd_id")),
                  call.text(QStringLiteral("emp_id")), compId},
                 &ok);
    if (!ok)
        return serverFault();
    if (!q.next())
        return QJsonObject {{"code", 200}, {"doc_header", QJsonValue::Null}};
    const QString from = q.value(1).toString();
    const QString to = q.value(2).toString();
    // dayfrom and dayto are worked out here from the stored dates, not read from the table, and
    // are empty when a date cannot be parsed.
    const QJsonObject header {{"emp_name", q.value(3).toString()},
                              {"lv_type", q.value(4).toString()},
                              {"lv_note", q.value(5).toString()},
                              {"dayfrom", weekday(from)},
                              {"dayto", weekday(to)},
                              {"diffdays", DemoDatabase::toJson(q.value(6))},
                              {"lv_half_day", DemoDatabase::toJson(q.value(7))},
                              {"lv_half_category", DemoDatabase::toJson(q.value(8))}};
    // The dates stand beside doc_header and their weekdays inside it, so the client reads the two
    // from different levels.
    return QJsonObject {{"code", 200},
                        {"lv_apply_date", q.value(0).toString()},
                        {"lv_date_from", from},
                        {"lv_date_to", to},
                        {"doc_header", header}};
}

// Follows the same steps as runWorkflow: find the row for this approver, require pending, check
// the decision, then update under a status test. Only the approver named in the row gets past the
// first step.
Reply ApprovalEndpoints::runLeave(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    const QString lvId = call.text(QStringLiteral("lv_id"));
    const QString decision = call.text(QStringLiteral("approvalStatus"));

    bool ok = false;
    QSqlQuery q = m_db.run(QStringLiteral("SELECT status FROM leave_application WHERE lv_id = ?"
                                          " AND comp_id = ? AND approver_user_no = ?"),
                           {lvId, compId, userNo}, &ok);
    if (!ok)
        return serverFault();
    if (!q.next())
        return answer(409, QStringLiteral("This application is not waiting for your approval."));
    if (q.value(0).toString() != QLatin1String("pending"))
        return answer(409, QStringLiteral("This application has already been decided."));
    // The comparison is exact, so "approve" in lower case is refused. Because just two values
    // pass, the update below can treat everything other than "Approve" as a rejection.
    if (decision != QLatin1String("Approve") && decision != QLatin1String("Reject"))
        return answer(400, QStringLiteral("Unknown decision."));

    // The decision is stored twice: as the lower-case status that the queries test, and in the
    // client's own word in the decision column. Setting the status also takes the application out
    // of leaveList.
    QSqlQuery update = m_db.run(
        QStringLiteral("UPDATE leave_application SET status = ?, decided_by = ?, decision = ?,"
                       " remark = ?, decided_cc = ?, decided_entry = ?,"
                       " decided_program_dir = ?, decided_at = ?"
                       " WHERE lv_id = ? AND status = 'pending'"),
        {decision == QLatin1String("Approve") ? QStringLiteral("approved")
                                              : QStringLiteral("rejected"),
         userNo, decision, call.text(QStringLiteral("approvalRemark")),
         call.text(QStringLiteral("approvalCC")), call.text(QStringLiteral("approvalEntry")),
         call.text(QStringLiteral("program_dir")), m_clock.now().toString(Qt::ISODate), lvId},
        &ok);
    if (!ok)
        return serverFault();
    // No row changes when another request decided the application after the select above, so the
    // later one gets the same 409 as if it had come after the decision.
    if (update.numRowsAffected() != 1)
        return answer(409, QStringLiteral("This application has already been decided."));
    return answer(200, QStringLiteral("E-leave approval recorded."));
}
