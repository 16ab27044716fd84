#include "ReportPages.h"

#include "DemoDatabase.h"

#include <QLocale>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString money(double amount)
{
    return QLocale(QLocale::English, QLocale::Malaysia).toString(amount, 'f', 2);
}

QByteArray page(const QString &title, const QString &body)
{
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<title>%1</title><style>"
            "body{font-family:Roboto,Arial,sans-serif;margin:16px;color:#222;background:#fafafa}"
            "h1{font-size:1.4em;color:#0b5394;margin:0 0 4px}"
            "p.sub{color:#666;margin:0 0 16px}"
            "table{border-collapse:collapse;width:100%;background:#fff}"
            "th,td{padding:8px;border-bottom:1px solid #ddd;text-align:left}"
            "th{background:#0b5394;color:#fff}"
            "td.n,th.n{text-align:right}"
            "tr.total td{font-weight:bold;border-top:2px solid #0b5394}"
            "</style></head><body>%2</body></html>\n")
            .arg(esc(title), body);
    return html.toUtf8();
}

ReportPages::Page errorPage(int status, const QString &message)
{
    return {status, page(message, QStringLiteral("<h1>%1</h1>").arg(esc(message)))};
}

} // namespace

ReportPages::Page ReportPages::refused()
{
    return errorPage(403, QStringLiteral("Access denied."));
}

ReportPages::Page ReportPages::about()
{
    return {200,
            page(QStringLiteral("About Seri Mutiara"),
                 QStringLiteral(
                     "<h1>Seri Mutiara Group</h1>"
                     "<p class=\"sub\">Hardware trading and logistics since 1998</p>"
                     "<p>Seri Mutiara Trading Sdn Bhd supplies tools, steel and building "
                     "hardware to contractors from its stores in Kuala Lumpur, Penang and "
                     "Johor Bahru. Seri Mutiara Logistics Sdn Bhd runs the group's fleet "
                     "from the Shah Alam depot.</p>"
                     "<p>This page is served by the RevezEzazid demo business server.</p>"))};
}

ReportPages::Page ReportPages::report(const QString &name, const QUrlQuery &query,
                                      const QDate &today)
{
    const auto field = [&query](const char *key) {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    bool compOk = false, userOk = false;
    const qint64 compId = field("comp_id").toLongLong(&compOk);
    const qint64 userNo = field("user_no").toLongLong(&userOk);
    bool ok = false;
    QSqlQuery who = m_db.run(QStringLiteral("SELECT c.comp_name, u.full_name FROM membership m"
                                            " JOIN company c ON c.comp_id = m.comp_id"
                                            " JOIN app_user u ON u.user_no = m.user_no"
                                            " WHERE m.comp_id = ? AND m.user_no = ?"),
                             {compId, userNo}, &ok);
    if (!ok)
        return errorPage(500, QStringLiteral("The report could not be prepared."));
    if (!compOk || !userOk || !who.next())
        return refused();
    const QString company = who.value(0).toString();
    const QString user = who.value(1).toString();

    const QString todayText = today.toString(Qt::ISODate);
    const QString from =
        query.hasQueryItem(QStringLiteral("datefrom")) ? field("datefrom") : todayText;
    const QString to = query.hasQueryItem(QStringLiteral("dateto")) ? field("dateto") : todayText;
    const bool datesOk = QDate::fromString(from, Qt::ISODate).isValid() &&
        QDate::fromString(to, Qt::ISODate).isValid() && from <= to;

    QString title;
    QString body;
    if (name == QLatin1String("sales") || name == QLatin1String("sales-by-store")) {
        if (!datesOk)
            return errorPage(400, QStringLiteral("Invalid date range."));
        if (name == QLatin1String("sales")) {
            title = QStringLiteral("Daily Sales");
            body = sales(compId, from, to, &ok);
        } else {
            title = QStringLiteral("Sales by Store");
            const QString store = field("store");
            body = salesByStore(compId, from, to, store.isEmpty() ? QStringLiteral("ALL") : store,
                                &ok);
        }
        title += QStringLiteral(", %1 to %2").arg(from, to);
    } else if (name == QLatin1String("pending")) {
        title = QStringLiteral("Documents Waiting for Approval");
        body = pending(compId, &ok);
    } else {
        return errorPage(404, QStringLiteral("No such report."));
    }
    if (!ok)
        return errorPage(500, QStringLiteral("The report could not be prepared."));
    const QString heading = QStringLiteral("<h1>%1</h1><p class=\"sub\">%2 &middot; prepared for "
                                           "%3 on %4</p>")
                                .arg(esc(title), esc(company), esc(user), todayText);
    return {200, page(title, heading + body)};
}

QString ReportPages::sales(qint64 compId, const QString &from, const QString &to, bool *ok)
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT sale_date, SUM(invoices), SUM(amount) FROM sale"
                                          " WHERE comp_id = ? AND sale_date BETWEEN ? AND ?"
                                          " GROUP BY sale_date ORDER BY sale_date"),
                           {compId, from, to}, ok);
    QString rows;
    qint64 invoices = 0;
    double total = 0;
    while (*ok && q.next()) {
        invoices += q.value(1).toLongLong();
        total += q.value(2).toDouble();
        rows += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td></tr>")
                    .arg(esc(q.value(0).toString()), QString::number(q.value(1).toLongLong()),
                         money(q.value(2).toDouble()));
    }
    if (rows.isEmpty())
        return QStringLiteral("<p>No sales in this period.</p>");
    return QStringLiteral("<table><tr><th>Date</th><th class=\"n\">Invoices</th>"
                          "<th class=\"n\">Amount (RM)</th></tr>%1"
                          "<tr class=\"total\"><td>Total</td><td class=\"n\">%2</td>"
                          "<td class=\"n\">%3</td></tr></table>")
        .arg(rows, QString::number(invoices), money(total));
}

QString ReportPages::salesByStore(qint64 compId, const QString &from, const QString &to,
                                  const QString &store, bool *ok)
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT store_code, store_name, SUM(invoices),"
                                          " SUM(amount) FROM sale WHERE comp_id = ?"
                                          " AND sale_date BETWEEN ? AND ?"
                                          " AND (? = 'ALL' OR store_code = ?)"
                                          " GROUP BY store_code, store_name ORDER BY store_code"),
                           {compId, from, to, store, store}, ok);
    QString rows;
    double total = 0;
    while (*ok && q.next()) {
        total += q.value(3).toDouble();
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"n\">%3</td>"
                               "<td class=\"n\">%4</td></tr>")
                    .arg(esc(q.value(0).toString()), esc(q.value(1).toString()),
                         QString::number(q.value(2).toLongLong()), money(q.value(3).toDouble()));
    }
    if (rows.isEmpty())
        return QStringLiteral("<p>No sales in this period.</p>");
    return QStringLiteral("<table><tr><th>Store</th><th>Name</th><th class=\"n\">Invoices</th>"
                          "<th class=\"n\">Amount (RM)</th></tr>%1"
                          "<tr class=\"total\"><td colspan=\"3\">Total</td>"
                          "<td class=\"n\">%2</td></tr></table>")
        .arg(rows, money(total));
}

QString ReportPages::pending(qint64 compId, bool *ok)
{
    QSqlQuery q =
        m_db.run(QStringLiteral("SELECT d.kind, d.doc_title, d.state_desc FROM wf_document d"
                                " WHERE d.comp_id = ? AND d.status = 'pending'"
                                " ORDER BY d.kind DESC, d.wf_id"),
                 {compId}, ok);
    QString rows;
    while (*ok && q.next()) {
        QString state = q.value(2).toString();
        // The states carry the client's comparison tokens; a page shows the signs.
        state.replace(QLatin1String("{LESSER}"), QLatin1String("<"));
        state.replace(QLatin1String("{GREATER}"), QLatin1String(">"));
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(q.value(0).toString() == QLatin1String("master")
                             ? QStringLiteral("Master data")
                             : QStringLiteral("Document"),
                         esc(q.value(1).toString()), esc(state));
    }
    QSqlQuery leave = m_db.run(QStringLiteral("SELECT COUNT(*) FROM leave_application"
                                              " WHERE comp_id = ? AND status = 'pending'"),
                               {compId}, ok);
    const qint64 leaves = *ok && leave.next() ? leave.value(0).toLongLong() : 0;
    const QString table = rows.isEmpty()
        ? QStringLiteral("<p>Nothing is waiting for approval.</p>")
        : QStringLiteral("<table><tr><th>Kind</th><th>Document</th><th>State</th></tr>%1"
                         "</table>")
              .arg(rows);
    return table + QStringLiteral("<p>Leave applications waiting: %1</p>").arg(leaves);
}
