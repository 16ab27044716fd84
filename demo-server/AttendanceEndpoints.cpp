/*
 * Records a student's clock-in for the current day and answers with the student's name and the
 * time. The one registered handler checks the user's membership, then the student, and only then
 * writes, each failed step returning its own reply. Whether this is a second clock-in is read from
 * the number of rows the insert changed.
 */
#include "AttendanceEndpoints.h"

#include "DemoClock.h"
#include "DemoDatabase.h"
#include "DemoServer.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

Reply serverFault()
{
    return Reply::message(500, QStringLiteral("The server could not complete the request."));
}

} // namespace

void AttendanceEndpoints::install(DemoServer &server)
{
    server.addEndpoint(QStringLiteral("attendance/clockIn"),
                       {Field::number(QStringLiteral("comp_id")),
                        Field::number(QStringLiteral("user_no")),
                        Field::number(QStringLiteral("customer_code"))},
                       [this](Call &call) { return clockIn(call); });
}

Reply AttendanceEndpoints::clockIn(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const qint64 userNo = call.number(QStringLiteral("user_no"));
    const qint64 code = call.number(QStringLiteral("customer_code"));
    bool ok = false;
    QSqlQuery member = m_db.run(QStringLiteral("SELECT 1 FROM membership WHERE user_no = ?"
                                               " AND comp_id = ?"),
                                {userNo, compId}, &ok);
    if (!ok)
        return serverFault();
    // Checked before the student is looked up, so a user outside the company gets 403 whether or
    // not the number exists.
    if (!member.next())
        return Reply::message(403,
                              QStringLiteral("This user has no access to the selected "
                                             "company."));
    QSqlQuery student = m_db.run(QStringLiteral("SELECT display_name FROM student"
                                                " WHERE comp_id = ? AND customer_code = ?"),
                                 {compId, code}, &ok);
    if (!ok)
        return serverFault();
    if (!student.next())
        return Reply::message(404, QStringLiteral("Unknown student."));
    const QString name = student.value(0).toString();

    // Read once, so date and time belong to the same moment; two reads around midnight could pair
    // 23:59 with the next day.
    const QDateTime now = m_clock.now();
    const QString today = now.date().toString(Qt::ISODate);
    // OR IGNORE skips a row that would break a uniqueness constraint without raising an error, so
    // ok stays true and only the affected row count tells a new clock-in from a repeated one.
    QSqlQuery insert =
        m_db.run(QStringLiteral("INSERT OR IGNORE INTO attendance (comp_id,"
                                " customer_code, clock_date, clock_time, user_no)"
                                " VALUES (?, ?, ?, ?, ?)"),
                 {compId, code, today, now.toString(QStringLiteral("HH:mm")), userNo}, &ok);
    if (!ok)
        return serverFault();
    if (insert.numRowsAffected() == 1) {
        return QJsonObject {
            {"code", 200},
            {"customer_display_name", name},
            {"message",
             QStringLiteral("Clocked in at %1.").arg(now.toString(QStringLiteral("HH:mm")))}};
    }
    // The stored time is read back because now is the time of the refused attempt: after a
    // clock-in at 08:05, a try at 09:30 is answered with 08:05.
    QSqlQuery earlier = m_db.run(QStringLiteral("SELECT clock_time FROM attendance WHERE"
                                                " comp_id = ? AND customer_code = ?"
                                                " AND clock_date = ?"),
                                 {compId, code, today}, &ok);
    const QString at = ok && earlier.next() ? earlier.value(0).toString() : QString();
    return QJsonObject {{"code", 409},
                        {"customer_display_name", name},
                        {"message", QStringLiteral("Already clocked in today at %1.").arg(at)}};
}
