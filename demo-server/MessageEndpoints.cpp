/*
 * Answers two requests about messages: listing those a user may see, and marking one as read.
 * install binds each address to a handler, and both handlers first ask roleOf for the user's role
 * in the company, replying 403 when there is no membership. Both then filter with the same
 * kVisible condition, so a message that cannot be listed for a user cannot be marked by them
 * either. The two meet in the message_read table: updateRead inserts the mark and messageList
 * joins it back in.
 */
#include "MessageEndpoints.h"

#include "DemoClock.h"
#include "DemoDatabase.h"
#include "DemoServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSqlQuery>

namespace {

Reply serverFault()
{
    return Reply::message(500, QStringLiteral("The server could not complete the request."));
}

const QString kNoAccess = QStringLiteral("This user has no access to the selected company.");

// The messages a user of a company in a role may see: to them, to their role, or to all.
const QString kVisible = QStringLiteral("m.comp_id = ? AND ((m.to_user_no IS NULL AND"
                                        " m.to_role_no IS NULL) OR m.to_user_no = ?"
                                        " OR m.to_role_no = ?)");

} // namespace

void MessageEndpoints::install(DemoServer &server)
{
    const Field comp = Field::number(QStringLiteral("comp_id"));
    const Field user = Field::number(QStringLiteral("user_no"));
    server.addEndpoint(QStringLiteral("message/getMessageList"),
                       {comp, user, Field::number(QStringLiteral("role_no"))},
                       [this](Call &call) { return messageList(call); });
    server.addEndpoint(QStringLiteral("message/updateRead"),
                       {comp, user, Field::number(QStringLiteral("msg_id"))},
                       [this](Call &call) { return updateRead(call); });
}

// A result of -1 covers both a failed query and a user without membership, so callers must test ok
// before they read the role.
qint64 MessageEndpoints::roleOf(qint64 userNo, qint64 compId, bool *ok)
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT role_no FROM membership"
                                          " WHERE user_no = ? AND comp_id = ?"),
                           {userNo, compId}, ok);
    return *ok && q.next() ? q.value(0).toLongLong() : -1;
}

Reply MessageEndpoints::messageList(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    bool ok = false;
    const qint64 role = roleOf(userNo, compId, &ok);
    if (!ok)
        return serverFault();
    // The role must be the one the user holds there, as the sign-in gave it.
    if (role < 0 || role != call.number(QStringLiteral("role_no")))
        return Reply::message(403, kNoAccess);
    // The values are bound in the order of the question marks in the joined text: the user for the
    // read mark in the join, then company, user and role for kVisible. The join keeps unread
    // messages, with r.msg_id null.
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT m.msg_id, r.msg_id IS NOT NULL, m.read_as_number, m.important,"
                       " m.sender_name, m.title, m.body, m.start_at, m.end_at FROM message m"
                       " LEFT JOIN message_read r ON r.msg_id = m.msg_id AND r.user_no = ?"
                       " WHERE ") +
            kVisible + QStringLiteral(" ORDER BY m.start_at DESC, m.msg_id DESC"),
        {userNo, compId, userNo, role}, &ok);
    if (!ok)
        return serverFault();
    const QDate today = m_clock.today();
    QJsonArray rows;
    while (q.next()) {
        const bool read = q.value(1).toBool();
        const QString end = q.value(8).toString();
        // Only the date part of the end counts. With today at 10 March, an end of 13 March 18:00
        // gives 3; an end already past gives a negative number, which is sent as 0.
        const qint64 daysLeft = today.daysTo(QDate::fromString(end.left(10), Qt::ISODate));
        // The read flag goes out as a number or as text, as the message's own read_as_number
        // column decides: 1 or "1" for a read message.
        rows.append(QJsonObject {
            {"msg_id", q.value(0).toLongLong()},
            {"msg_read",
             q.value(2).toBool() ? QJsonValue(read ? 1 : 0) : QJsonValue(read ? "1" : "0")},
            {"msg_important", DemoDatabase::toJson(q.value(3))},
            {"msg_sender_name", q.value(4).toString()},
            {"msg_title", q.value(5).toString()},
            {"msg_message", q.value(6).toString()},
            {"msg_startdate", q.value(7).toString()},
            {"msg_enddate", end},
            {"msg_day_count", qMax<qint64>(0, daysLeft)}});
    }
    return Reply::rows(QStringLiteral("message_list"), rows,
                       QStringLiteral("No messages right now."));
}

Reply MessageEndpoints::updateRead(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    const qint64 msgId = call.number(QStringLiteral("msg_id"));
    bool ok = false;
    const qint64 role = roleOf(userNo, compId, &ok);
    if (!ok)
        return serverFault();
    // The request carries no role here, so the one from the membership table is used for the
    // visibility check.
    if (role < 0)
        return Reply::message(403, kNoAccess);
    // Only a message the user may see can be marked read by them.
    QSqlQuery visible =
        m_db.run(QStringLiteral("SELECT 1 FROM message m WHERE m.msg_id = ? AND ") + kVisible,
                 {msgId, compId, userNo, role}, &ok);
    if (!ok)
        return serverFault();
    // A message that does not exist and one hidden from this user get the same reply.
    if (!visible.next())
        return Reply::message(404, QStringLiteral("No such message."));
    // Marking a message read twice keeps the first mark.
    m_db.run(QStringLiteral("INSERT OR IGNORE INTO message_read (msg_id, user_no, read_at)"
                            " VALUES (?, ?, ?)"),
             {msgId, userNo, m_clock.now().toString(Qt::ISODate)}, &ok);
    if (!ok)
        return serverFault();
    return Reply::message(200, QStringLiteral("Marked as read."));
}
