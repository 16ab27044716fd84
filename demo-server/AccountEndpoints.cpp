/*
 * Answers registration and sign-in from the database. install registers both handlers and makes
 * the throttle, so it has to run before a request arrives. Registration is answered at once, a
 * sign-in later: authenticationWithMenu hands it to the throttle, check reads the stored hash and
 * gives the derivation to the worker pool, and the continuation compares the result, tells the
 * throttle how it went and sends a refusal or what signedIn gathers. The workers only hash; the
 * queries run outside the pool.
 */
#include "AccountEndpoints.h"

#include "DemoDatabase.h"
#include "DemoServer.h"
#include "PasswordHash.h"
#include "SignInThrottle.h"

#include <QSqlQuery>
#include <QThread>
#include <QtConcurrent>

namespace {

Reply refusal(int code, const QString &message)
{
    return Reply::message(code, message);
}

// Shared by two refusals: a comp_id that the field check turns down, and a valid one in which the
// user has no membership. The client sees the same 403 for both.
const QString kNoAccess = QStringLiteral("This user has no access to the selected company.");

Reply serverFault()
{
    return refusal(500, QStringLiteral("The server could not complete the request."));
}

} // namespace

AccountEndpoints::AccountEndpoints(DemoDatabase &db)
    : m_db(db)
{
    // Half the cores at most: a flood of sign-ins waits its turn instead of taking them all.
    m_hashing.setMaxThreadCount(qMax(2, QThread::idealThreadCount() / 2));
}

// The handlers capture this, so this object has to live as long as the server can call them. Until
// this has run, m_throttle is null and throttle() must not be called.
void AccountEndpoints::install(DemoServer &server)
{
    m_server = &server;
    m_throttle = new SignInThrottle(server.settings().signIn, &server);
    server.addEndpoint(QStringLiteral("companyRegister"), {Field::text(QStringLiteral("cust_id"))},
                       [this](Call &call) { return companyRegister(call); });
    server.addEndpoint(QStringLiteral("authenticationWithMenu"),
                       {Field::text(QStringLiteral("username")),
                        Field::text(QStringLiteral("password")),
                        Field::number(QStringLiteral("comp_id")).refusedAs(403, kNoAccess)},
                       [this](Call &call) { return authenticationWithMenu(call); });
}

// The join gives no rows both for an unknown cust_id and for a customer without companies, so one
// test on the array covers the two cases.
Reply AccountEndpoints::companyRegister(Call &call)
{
    bool ok = false;
    QSqlQuery q = m_db.run(QStringLiteral("SELECT c.comp_id, c.comp_name, c.comp_program_dir,"
                                          " c.id_as_text FROM customer u JOIN company c"
                                          " ON c.cust_id = u.cust_id WHERE u.cust_id = ?"
                                          " ORDER BY c.comp_id"),
                           {call.text(QStringLiteral("cust_id"))}, &ok);
    if (!ok)
        return serverFault();
    QJsonArray companies;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // comp_id goes out as text or as a number according to the company's id_as_text flag: 7 is
        // sent as "7" when it is set and as 7 otherwise.
        companies.append(QJsonObject {
            {"comp_name", q.value(1).toString()},
            {"comp_id", q.value(3).toBool() ? QJsonValue(QString::number(id)) : QJsonValue(id)},
            {"comp_program_dir", q.value(2).toString()}});
    }
    // A customer without companies is as good as unknown to the client.
    if (companies.isEmpty())
        return refusal(404, QStringLiteral("Unknown customer."));
    return QJsonObject {{"code", 200}, {"company_list", companies}};
}

// The attempt may be checked after this handler has returned, so the callback holds copies of the
// fields, the base and the answer, and no reference to call.
Reply AccountEndpoints::authenticationWithMenu(Call &call)
{
    const QString username = call.text(QStringLiteral("username"));
    const QString encoded = call.text(QStringLiteral("password"));
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const QString base = m_server->baseSeenBy(call);
    // An IPv4 client reached over IPv6 is still the same address.
    bool v4 = false;
    const quint32 ipv4 = call.peer().toIPv4Address(&v4);
    // The throttle counts by this string. Without the conversion one client could be counted under
    // two spellings of its address.
    const QString peer = v4 ? QHostAddress(ipv4).toString() : call.peer().toString();
    Answer answer = call.answerLater();
    const bool queued = m_throttle->submit(username, peer, [=, this](SignInThrottle::Done done) {
        check(username, encoded, compId, base, answer, done);
    });
    if (!queued)
        answer.send(refusal(429,
                            QStringLiteral("Too many sign-in attempts. Wait a moment and "
                                           "try again.")));
    // Returned for a refused attempt as well, because the 429 has already gone through the answer
    // taken from the call.
    return Reply::later();
}

// Every path calls done once, and before the answer is sent. Its argument tells the throttle
// whether the credentials were wrong, so a failed query passes false and does not count against
// the user.
void AccountEndpoints::check(const QString &username, const QString &encoded, qint64 compId,
                             const QString &base, Answer answer, std::function<void(bool)> done)
{
    bool ok = false;
    QSqlQuery user = m_db.run(QStringLiteral("SELECT user_no, password_salt, password_hash,"
                                             " password_iterations FROM app_user"
                                             " WHERE username = ?"),
                              {username}, &ok);
    if (!ok) {
        done(false);
        answer.send(serverFault());
        return;
    }
    // A password that cannot be decoded is not refused here. It goes through the same hashing and
    // fails in the final comparison, so it takes as long as a wrong one.
    bool wireOk = false;
    const QByteArray password = PasswordHash::fromWire(encoded, &wireOk);
    PasswordHash stored;
    // Stays -1 for an unknown user, which rules out a match whatever the derivation gives.
    qint64 userNo = -1;
    if (user.next()) {
        userNo = user.value(0).toLongLong();
        stored.salt = user.value(1).toByteArray();
        stored.hash = user.value(2).toByteArray();
        stored.iterations = user.value(3).toInt();
    } else {
        // Spend the same time as for a known user, so the answer's delay does not tell
        // which user names exist.
        stored.salt = QByteArray(PasswordHash::kSaltBytes, '\0');
        stored.iterations = PasswordHash::kIterations;
    }
    // The hashing is slow by design; it runs on a worker so that the server goes on
    // answering everyone else meanwhile.
    QtConcurrent::run(&m_hashing, &PasswordHash::derive, password, stored.salt, stored.iterations)
        .then(m_throttle, [=, this](const QByteArray &derived) mutable {
            const bool match = userNo >= 0 && wireOk && !stored.hash.isEmpty() &&
                PasswordHash::constantTimeEquals(derived, stored.hash);
            // Reported before membership is looked up: a right password for a company the user
            // does not belong to gets a 403 but is not counted as a wrong one.
            done(!match);
            answer.send(match ? signedIn(userNo, compId, base)
                              : refusal(401, QStringLiteral("Invalid username or password.")));
        });
}

// Called only after the password has matched, so a refusal here is about the company and not the
// credentials. The role comes from the membership, so one user can have different roles and menus
// in different companies.
Reply AccountEndpoints::signedIn(qint64 userNo, qint64 compId, const QString &base)
{
    bool ok = false;
    QSqlQuery member = m_db.run(QStringLiteral("SELECT m.role_no, r.role_name, m.user_program_dir"
                                               " FROM membership m JOIN role r"
                                               " ON r.role_no = m.role_no"
                                               " WHERE m.user_no = ? AND m.comp_id = ?"),
                                {userNo, compId}, &ok);
    if (!ok)
        return serverFault();
    if (!member.next())
        return refusal(403, kNoAccess);
    const qint64 roleNo = member.value(0).toLongLong();
    return QJsonObject {{"code", 200},
                        {"user_no", userNo},
                        {"user_role", roleNo},
                        {"role_name", member.value(1).toString()},
                        {"user_program_dir", member.value(2).toString()},
                        {"menu", menu(roleNo, base)}};
}

// Rows come in item_id order, each with its parent number, so the result is a flat list and not a
// tree. A role without items gets an empty array.
QJsonArray AccountEndpoints::menu(qint64 roleNo, const QString &base)
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT i.tmm_no, i.tmm_parent, i.tmm_name, i.tmm_type,"
                                          " i.tmm_icon, i.tmm_url, i.tmm_parameters,"
                                          " i.tmm_rpt_start_date, i.tmm_rpt_end_date"
                                          " FROM menu_item i JOIN menu_access a"
                                          " ON a.item_id = i.item_id WHERE a.role_no = ?"
                                          " ORDER BY i.item_id"),
                           {roleNo});
    QJsonArray records;
    while (q.next()) {
        QString url = q.value(5).toString();
        url.replace(QLatin1String("{BASE}"), base);
        records.append(QJsonObject {{"tmm_no", DemoDatabase::toJson(q.value(0))},
                                    {"tmm_parent", DemoDatabase::toJson(q.value(1))},
                                    {"tmm_name", q.value(2).toString()},
                                    {"tmm_type", q.value(3).toString()},
                                    {"tmm_icon", q.value(4).toString()},
                                    {"tmm_url", url},
                                    {"tmm_parameters", q.value(6).toString()},
                                    {"tmm_rpt_start_date", q.value(7).toString()},
                                    {"tmm_rpt_end_date", q.value(8).toString()}});
    }
    return records;
}
