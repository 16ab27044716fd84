/*
 * Answers enquiries about stock, debtor accounts, debtors and debtor ageing from the demo
 * database. install() declares the fields of each endpoint, so the handlers receive checked values
 * and bind them as query parameters. The list handlers turn the rows of one company into JSON,
 * with a 404 message when there are none. Ageing first confirms that the debtor belongs to the
 * company, then spreads what its invoices still owe over seven monthly sums. A failed query ends
 * in a 500 message.
 */
#include "EnquiryEndpoints.h"

#include "DemoDatabase.h"
#include "DemoServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

#include <array>
#include <cmath>

namespace {

Reply serverFault()
{
    return Reply::message(500, QStringLiteral("The server could not complete the request."));
}

// A JSON value as Qt's writer writes it (inside an array, so any value will do).
QByteArray jsonText(const QJsonValue &value)
{
    const QByteArray text = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    // For the text a"b the writer gives ["a\"b"]; cutting off the outer brackets leaves "a\"b"
    // with its quotes and escape.
    return text.mid(1, text.size() - 2);
}

// An object with its members in the order given, as a business server lists a query's
// columns; Qt's writer would sort them by name.
QByteArray orderedObject(const QList<QPair<QString, QJsonValue>> &members)
{
    QByteArray text = "{";
    for (const auto &[name, value] : members) {
        // The text starts as a lone brace, so a size above 1 means that a member is already in and
        // a comma is due.
        if (text.size() > 1)
            text += ',';
        text += jsonText(name) + ':' + jsonText(value);
    }
    return text + '}';
}

// Rounds to two decimals, halves away from zero. It also clears the small binary error that adding
// doubles leaves, so 0.1 + 0.2 comes out as 0.3.
double cents(double amount)
{
    return std::round(amount * 100) / 100;
}

QString escapeLike(QString text)
{
    // The backslash must go first, or those put before % and _ would be doubled in turn. "50%_a"
    // becomes "50\%\_a", which matches literally only in a query that names the backslash in its
    // ESCAPE clause.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

} // namespace

// "ab" becomes "%ab%". An empty search becomes "%%", which matches any text that is not null.
QString EnquiryEndpoints::containing(const QString &search)
{
    return QLatin1Char('%') + escapeLike(search) + QLatin1Char('%');
}

QString EnquiryEndpoints::startingWith(const QString &search)
{
    return escapeLike(search) + QLatin1Char('%');
}

void EnquiryEndpoints::install(DemoServer &server)
{
    // Not optional, so a request without comp_id is refused before any handler here runs a query.
    const Field comp = Field::number(QStringLiteral("comp_id"));
    server.addEndpoint(QStringLiteral("stockBalanceEnquiry"),
                       {Field::search(QStringLiteral("prdt_search")), comp},
                       [this](Call &call) { return stockBalance(call); });
    server.addEndpoint(QStringLiteral("getAcctNo"), {comp},
                       [this](Call &call) { return accounts(call); });
    server.addEndpoint(QStringLiteral("debtorList"),
                       {Field::search(QStringLiteral("dbtr_code")), comp},
                       [this](Call &call) { return debtorList(call); });
    // Only acct_no may be left out. The debtor and both dates are required, so the ageing can
    // count on having them.
    server.addEndpoint(QStringLiteral("dbtrBalanceDetail"),
                       {Field::number(QStringLiteral("dbtr_no")),
                        Field::date(QStringLiteral("date_from")),
                        Field::date(QStringLiteral("date_to")),
                        Field::numberList(QStringLiteral("acct_no")), comp},
                       [this](Call &call) { return debtorAgeing(call); });
}

Reply EnquiryEndpoints::stockBalance(Call &call)
{
    // Blanks around the search mean nothing; a search of blanks alone lists every line.
    const QString search = call.text(QStringLiteral("prdt_search")).trimmed();
    bool ok = false;
    // The code is matched from its start, the description and second name anywhere. The values are
    // bound by position and must follow the order of the question marks. The inner join leaves out
    // a product whose group has no row.
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT p.prdt_code, p.prdt_desc, p.prdt_name2, g.grpinv, p.prdt_uom,"
                       " p.balance, p.price FROM product p"
                       " JOIN product_group g ON g.grpinv_no = p.grpinv_no"
                       " WHERE p.comp_id = ? AND (p.prdt_code LIKE ? ESCAPE '\\'"
                       " OR p.prdt_desc LIKE ? ESCAPE '\\' OR p.prdt_name2 LIKE ? ESCAPE '\\')"
                       " ORDER BY p.prdt_code"),
        {call.number(QStringLiteral("comp_id")), startingWith(search), containing(search),
         containing(search)},
        &ok);
    if (!ok)
        return serverFault();
    // The rows' fields in the order a stock screen reads them: what, how many, then the rest.
    QByteArray rows;
    while (q.next()) {
        if (!rows.isEmpty())
            rows += ',';
        // Columns are picked by their position in the SELECT, which differs from the order written
        // here: the balance is column 5 but comes third. A change to the SELECT must be carried
        // over to these numbers.
        rows += orderedObject({{QStringLiteral("prdt_code"), q.value(0).toString()},
                               {QStringLiteral("prdt_desc"), q.value(1).toString()},
                               {QStringLiteral("prdt_bal"), q.value(5).toDouble()},
                               {QStringLiteral("prdt_uom"), q.value(4).toString()},
                               {QStringLiteral("prdt_price"), q.value(6).toDouble()},
                               {QStringLiteral("prdt_group"), q.value(3).toString()},
                               {QStringLiteral("prdt_name2"), q.value(2).toString()}});
    }
    if (rows.isEmpty())
        return Reply::message(404, QStringLiteral("No Product"));
    // Put together by hand, because passing the rows through QJsonObject would lose the member
    // order that orderedObject() keeps.
    return Reply::bytes("application/json", R"({"code":200,"products":[)" + rows + "]}");
}

Reply EnquiryEndpoints::accounts(Call &call)
{
    bool ok = false;
    QSqlQuery q = m_db.run(QStringLiteral("SELECT acct_no, acct_name FROM account"
                                          " WHERE comp_id = ? ORDER BY acct_no"),
                           {call.number(QStringLiteral("comp_id"))}, &ok);
    if (!ok)
        return serverFault();
    QJsonArray rows;
    while (q.next())
        rows.append(QJsonObject {{"acct_no", q.value(0).toLongLong()},
                                 {"acct_name", q.value(1).toString()}});
    return Reply::rows(QStringLiteral("accts"), rows,
                       QStringLiteral("This company has no debtor accounts."));
}

Reply EnquiryEndpoints::debtorList(Call &call)
{
    // A blank search leaves just "%" as the pattern for the code, so it lists every debtor of the
    // company that has one.
    const QString search = call.text(QStringLiteral("dbtr_code")).trimmed();
    bool ok = false;
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT dbtr_no, dbtr_code, dbtr_name FROM debtor"
                       " WHERE comp_id = ? AND (dbtr_code LIKE ? ESCAPE '\\'"
                       " OR dbtr_name LIKE ? ESCAPE '\\') ORDER BY dbtr_code"),
        {call.number(QStringLiteral("comp_id")), startingWith(search), containing(search)}, &ok);
    if (!ok)
        return serverFault();
    QJsonArray rows;
    while (q.next()) {
        const QString code = q.value(1).toString();
        const QString name = q.value(2).toString();
        rows.append(QJsonObject {{"dbtr", code + QLatin1Char(' ') + name},
                                 {"dbtr_no", q.value(0).toLongLong()},
                                 {"dbtr_code", code},
                                 {"dbtr_name", name}});
    }
    return Reply::rows(QStringLiteral("debtors"), rows,
                       QStringLiteral("No debtor matches this search."));
}

Reply EnquiryEndpoints::debtorAgeing(Call &call)
{
    const qint64 compId = call.number(QStringLiteral("comp_id"));
    const QDate from = call.date(QStringLiteral("date_from"));
    const QDate to = call.date(QStringLiteral("date_to"));
    // Equal dates pass. The start date serves this check alone; the sums below take in all
    // invoices up to the end date, however old.
    if (from > to)
        return Reply::message(400, QStringLiteral("Date from cannot be after date to."));
    bool ok = false;
    QSqlQuery debtor = m_db.run(QStringLiteral("SELECT dbtr_code, dbtr_name FROM debtor"
                                               " WHERE dbtr_no = ? AND comp_id = ?"),
                                {call.number(QStringLiteral("dbtr_no")), compId}, &ok);
    if (!ok)
        return serverFault();
    // The invoice query below selects by debtor number alone, so this lookup is what keeps a
    // company from seeing another's debtor.
    if (!debtor.next())
        return Reply::message(404, QStringLiteral("Debtor not found."));

    // What is still owed at the end date, by the month each invoice was raised in: the end
    // date's own month, each of the five before it, and everything older together.
    const QList<qint64> accounts = call.numbers(QStringLiteral("acct_no"));
    // A payment counts only if it was made by the end date. An invoice of 100 with 40 paid on 5
    // March still owes 100 at the end of February and 60 at the end of March. The end date is
    // bound as ISO text, whose alphabetical order is also its date order.
    QSqlQuery invoices =
        m_db.run(QStringLiteral("SELECT acct_no, inv_date, amount - CASE WHEN paid_date IS NOT NULL"
                                " AND paid_date <= ? THEN paid ELSE 0 END FROM debtor_invoice"
                                " WHERE dbtr_no = ? AND inv_date <= ?"),
                 {to.toString(Qt::ISODate), call.number(QStringLiteral("dbtr_no")),
                  to.toString(Qt::ISODate)},
                 &ok);
    if (!ok)
        return serverFault();
    std::array<double, 7> months {};
    double total = 0;
    // Months are counted on one running scale, so a change of year needs no special case. January
    // 2025 is 24301 and November 2024 is 24299, which makes an age of 2.
    const int endMonth = to.year() * 12 + to.month();
    while (invoices.next()) {
        // An empty list, which is also what an absent acct_no reads as, lets every account
        // through. Skipping comes before both additions, so the total covers the same invoices as
        // the months.
        if (!accounts.isEmpty() && !accounts.contains(invoices.value(0).toLongLong()))
            continue;
        const QDate raised = QDate::fromString(invoices.value(1).toString(), Qt::ISODate);
        const double owed = invoices.value(2).toDouble();
        const int age = endMonth - (raised.year() * 12 + raised.month());
        // Ages 0 to 5 have a place of their own and 6 gathers the rest, so an invoice 14 months
        // old lands in months[6]. A date that does not parse has year and month 0 and is counted
        // there too. The bounds keep the index inside the array.
        months[size_t(qBound(0, age, 6))] += owed;
        total += owed;
    }
    QJsonObject row {{"dbtr_no", call.number(QStringLiteral("dbtr_no"))},
                     {"dbtr_code", debtor.value(0).toString()},
                     {"dbtr_name", debtor.value(1).toString()},
                     {"total_outstanding", cents(total)}};
    // Rounding comes after adding, so that the rounding errors of single invoices do not pile up.
    // The keys run from month0 to month6, and a debtor with no invoices gets zeros in all of them
    // rather than a 404.
    for (size_t i = 0; i < months.size(); ++i)
        row.insert(QStringLiteral("month%1").arg(i), cents(months[i]));
    return QJsonObject {{"code", 200}, {"balances", QJsonArray {row}}};
}
