/*
 * Builds complete HTML pages that show one company's sales, approvals and stock from SQL queries.
 * A request for a report passes a chain of checks: a known name, usable company and user numbers,
 * a membership, and a menu entry for the member's role. Then one builder method runs its queries
 * through m_db and returns the inner markup, which report() puts under a heading and page() wraps
 * with the styles. The builders signal a failed query through the ok pointer rather than in their
 * text, so the flag must be read before the markup is used. Database and request text goes through
 * esc() on its way into the markup.
 */
#include "ReportPages.h"

#include "DemoDatabase.h"
#include "StrictText.h"

#include <QLocale>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Replaces <, >, & and the double quote. Single quotes stay as they are, so an attribute that
// holds escaped text must be written in double quotes.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Groups the thousands and keeps two decimals: 1234.5 becomes "1,234.50". The result is display
// text and must not be parsed or summed again; the totals are added up from the raw doubles.
QString money(double amount)
{
    return QLocale(QLocale::English, QLocale::Malaysia).toString(amount, 'f', 2);
}

// Same grouping without decimals, for figures where cents are noise: 1234.6 becomes "1,235".
QString whole(double amount)
{
    return QLocale(QLocale::English, QLocale::Malaysia).toString(amount, 'f', 0);
}

// Cards, tables and figures sized for a 360-pixel phone, spread out from 700 pixels on,
// drawn closer below 300.
const char *const kStyle =
    "*{box-sizing:border-box}"
    "body{font-family:Roboto,Arial,sans-serif;margin:0;padding:12px;color:#1f2a35;"
    "background:#f2f4f7;font-size:15px;line-height:1.4;-webkit-text-size-adjust:100%}"
    "header{background:#0b5394;color:#fff;border-radius:10px;padding:14px 16px;margin:0 0 12px}"
    "h1{font-size:1.25em;margin:0 0 4px}"
    "h2{font-size:1em;margin:0 0 8px;color:#0b5394}"
    "header p{margin:0;opacity:.88;font-size:.88em}"
    ".card{background:#fff;border-radius:10px;box-shadow:0 1px 3px rgba(0,0,0,.12);"
    "padding:12px;margin:0 0 12px;overflow-x:auto}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{padding:8px 6px;border-bottom:1px solid #e3e7ed;text-align:left;vertical-align:top}"
    "th{color:#51606f;font-weight:600;font-size:.8em;text-transform:uppercase}"
    ".n{text-align:right;white-space:nowrap}"
    "tr.total td{font-weight:700;border-top:2px solid #0b5394;border-bottom:none}"
    "small{display:block;color:#66737f;font-size:.8em}"
    ".kpis{display:grid;grid-template-columns:1fr 1fr;gap:10px;margin:0 0 12px}"
    ".kpi{background:#fff;border-radius:10px;box-shadow:0 1px 3px rgba(0,0,0,.12);padding:12px}"
    ".kpi b{display:block;font-size:1.25em;color:#0b5394}"
    ".kpi span{font-size:.8em;color:#51606f}"
    ".bar{background:#e3ecf7;border-radius:4px;height:10px;margin:4px 0 10px}"
    ".bar i{display:block;height:10px;border-radius:4px;background:#3d85c6}"
    "svg{display:block;width:100%;height:auto}"
    ".note{color:#51606f}"
    // A very narrow screen keeps a table's three columns on one line each.
    "@media (max-width:300px){body{padding:6px;font-size:12px}header{padding:10px 12px}"
    ".card{padding:8px}th,td{padding:6px 3px}td{white-space:nowrap}}"
    "@media (min-width:700px){body{padding:24px;font-size:17px;max-width:960px;margin:0 auto}"
    ".kpis{grid-template-columns:repeat(4,1fr)}svg{max-height:300px}}";

// Takes the title as plain text and escapes it here, so a caller that escaped it first would show
// entities such as &amp; in the browser tab. The body is the opposite: it goes in as finished
// markup, with its values already escaped.
QByteArray page(const QString &title, const QString &body)
{
    // The three values go into one arg() call on purpose. It fills the places in a single pass, so
    // a "%1" that occurs inside the body, say in a document title, stays as text. With chained
    // arg() calls it would be taken for a place to fill.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head>"
                                        "<meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width, "
                                        "initial-scale=1\">"
                                        "<title>%1</title><style>%2</style></head>"
                                        "<body>%3</body></html>\n")
                             .arg(esc(title), QLatin1String(kStyle), body);
    return html.toUtf8();
}

// Both texts are plain and are escaped for the card, while the title also goes raw to page(),
// which does its own escaping. The last member, the delay, is 0 for these pages.
ReportPages::Page messagePage(int status, const QString &title, const QString &text)
{
    return {status,
            page(title,
                 QStringLiteral("<header><h1>%1</h1></header><div class=\"card\">"
                                "<p class=\"note\">%2</p></div>")
                     .arg(esc(title), esc(text))),
            0};
}

// For a user who is a member of the company but whose role lacks the report. Someone without a
// membership gets refused() instead.
ReportPages::Page noAccess()
{
    return messagePage(403, QStringLiteral("This report is not open to you"),
                       QStringLiteral("Your role has no access to this report. Ask your "
                                      "manager if you need it."));
}

// The inner text must be finished markup, since nothing is escaped here. The card style scrolls
// sideways, so a table wider than the phone does not stretch the page.
QString card(const QString &inner)
{
    return QStringLiteral("<div class=\"card\">") + inner + QStringLiteral("</div>");
}

// The names are matched exactly, including case, and the same text is looked up in
// menu_item.tmm_report. A new report needs an entry here, a branch in report() and a menu item
// that a role can open.
const QStringList kKnown {"sales", "sales-by-store", "pending", "dashboard", "stock-valuation"};

} // namespace

// Also the answer of report() when the company or user number is unusable or the two do not form a
// membership, so these cases look alike to the reader.
ReportPages::Page ReportPages::refused()
{
    return messagePage(403, QStringLiteral("Access denied"),
                       QStringLiteral("This page opens from the RevezEzazid app, for a signed-in "
                                      "user of the company. Open it from the app's menu."));
}

// Fixed text that needs neither a query nor request parameters. It is written as markup, so a
// later edit must escape special characters by hand.
ReportPages::Page ReportPages::about()
{
    return {200,
            page(QStringLiteral("About Seri Mutiara"),
                 QStringLiteral(
                     "<header><h1>Seri Mutiara Group</h1>"
                     "<p>Hardware trading and logistics since 1998</p></header>"
                     "<div class=\"card\"><p>Seri Mutiara Trading Sdn Bhd supplies tools, "
                     "steel and building hardware to contractors from its stores in Kuala "
                     "Lumpur, Penang and Johor Bahru. Seri Mutiara Logistics Sdn Bhd runs the "
                     "group's fleet from the Shah Alam depot, and the Seri Mutiara Skills "
                     "Academy trains the next generation of store staff.</p>"
                     "<p class=\"note\">This page is served by the RevezEzazid demo business "
                     "server.</p></div>")),
            0};
}

// The checks run from cheap to costly and each one returns its own page, so a builder runs only
// after all of them have passed. The date check comes last because just the two sales reports
// depend on it.
ReportPages::Page ReportPages::report(const QString &name, const QUrlQuery &query,
                                      const QDate &today, int slowMs)
{
    // A missing key gives an empty string, so callers that must tell "missing" from "empty" ask
    // hasQueryItem() as well.
    const auto field = [&query](const char *key) {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    if (!kKnown.contains(name))
        return messagePage(404, QStringLiteral("No such report"),
                           QStringLiteral("The menu points at a report this server does not "
                                          "have."));
    // Both numbers come back as optionals. They are dereferenced further down without another
    // test, which holds only because of the return that follows.
    const auto compId = StrictText::wholeNumber(field("comp_id"));
    const auto userNo = StrictText::wholeNumber(field("user_no"));
    if (!compId || !userNo)
        return refused();
    bool ok = false;
    // The join yields a row only if the user belongs to this company, so one query both proves the
    // membership and fetches the names for the heading and the role for the menu check.
    QSqlQuery who = m_db.run(QStringLiteral("SELECT c.comp_name, u.full_name, m.role_no"
                                            " FROM membership m"
                                            " JOIN company c ON c.comp_id = m.comp_id"
                                            " JOIN app_user u ON u.user_no = m.user_no"
                                            " WHERE m.comp_id = ? AND m.user_no = ?"),
                             {*compId, *userNo}, &ok);
    // Prepared once because three later checks return it. It says nothing about which query
    // failed.
    const Page fault = messagePage(500, QStringLiteral("The report could not be prepared"),
                                   QStringLiteral("Please try again in a moment."));
    if (!ok)
        return fault;
    // A query that ran but found no row means no membership, which is a refusal and not a fault.
    // That is why ok is tested before next().
    if (!who.next())
        return refused();
    const QString company = who.value(0).toString();
    const QString user = who.value(1).toString();
    // A role opens only the reports its menu offers.
    QSqlQuery access = m_db.run(QStringLiteral("SELECT 1 FROM menu_item i JOIN menu_access a"
                                               " ON a.item_id = i.item_id"
                                               " WHERE a.role_no = ? AND i.tmm_report = ?"),
                                {who.value(2).toLongLong(), name}, &ok);
    if (!ok)
        return fault;
    // One row is enough. A report offered by several menu items of the role gives several rows,
    // and the rest are not read.
    if (!access.next())
        return noAccess();

    const QString todayText = today.toString(Qt::ISODate);
    // Only a missing key falls back to today. A key that is present but empty keeps its empty text
    // and goes on to the date check.
    const QString from =
        query.hasQueryItem(QStringLiteral("datefrom")) ? field("datefrom") : todayText;
    const QString to = query.hasQueryItem(QStringLiteral("dateto")) ? field("dateto") : todayText;
    // The range is compared as text. That matches calendar order for fixed-width ISO dates, as in
    // "2024-02-09" <= "2024-02-10", so the format checks have to come before the comparison. Equal
    // dates pass and give a one-day report.
    const bool datesOk = StrictText::isoDate(from) && StrictText::isoDate(to) && from <= to;

    QString title;
    QString body;
    int delay = 0;
    if (name == QLatin1String("sales") || name == QLatin1String("sales-by-store")) {
        // Tested inside this branch, so a bad date in the query does not stop the pending,
        // dashboard or stock reports, which ignore the range.
        if (!datesOk)
            return messagePage(400, QStringLiteral("Invalid date range"),
                               QStringLiteral("Choose a start date on or before the end date."));
        if (name == QLatin1String("sales")) {
            title = QStringLiteral("Daily Sales");
            body = sales(*compId, from, to, &ok);
        } else {
            title = QStringLiteral("Sales by Store");
            // Unlike the dates, a missing store and an empty one mean the same here: both become
            // "ALL", the word on which the query in salesByStore() switches its filter off.
            const QString store = field("store");
            body = salesByStore(*compId, from, to, store.isEmpty() ? QStringLiteral("ALL") : store,
                                &ok);
        }
        // The title stays plain text here. It is escaped later, once for the heading and once in
        // page().
        title += QStringLiteral(", %1 to %2").arg(from, to);
    } else if (name == QLatin1String("pending")) {
        title = QStringLiteral("Documents Waiting for Approval");
        body = pending(*compId, &ok);
    } else if (name == QLatin1String("dashboard")) {
        title = QStringLiteral("Sales Dashboard");
        body = dashboard(*compId, today, &ok);
    } else {
        // This last branch carries no name test and relies on the kKnown check above. A name added
        // there without its own branch would end up here and show the stock valuation.
        title = QStringLiteral("Month-end Stock Valuation");
        body = stockValuation(*compId, &ok);
        // The delay is only handed back in the Page; nothing waits here. The other reports leave
        // it at 0.
        delay = slowMs;
    }
    // Must come before the body is used: after a failed query a builder can return an empty string
    // or a card that reads as if there were no data.
    if (!ok)
        return fault;
    // The title, company and user name are filled in by one arg() call, so a percent sign followed
    // by a digit in a name is not taken for a place. The date needs no escaping because it is
    // formatted from a QDate.
    const QString heading = QStringLiteral("<header><h1>%1</h1><p>%2 &middot; prepared for %3 "
                                           "on %4</p></header>")
                                .arg(esc(title), esc(company), esc(user), todayText);
    return {200, page(title, heading + body), delay};
}

// The database groups the sales by date and the loop adds up the totals from the same rows, so the
// table and its last line agree. Both ends of the range are included.
QString ReportPages::sales(qint64 compId, const QString &from, const QString &to, bool *ok)
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT sale_date, SUM(invoices), SUM(amount) FROM sale"
                                          " WHERE comp_id = ? AND sale_date BETWEEN ? AND ?"
                                          " GROUP BY sale_date ORDER BY sale_date"),
                           {compId, from, to}, ok);
    QString rows;
    qint64 invoices = 0;
    double total = 0;
    int days = 0;
    // When the query failed the loop is skipped and the "No sales" card is built, but report()
    // sees ok as false and discards it.
    while (*ok && q.next()) {
        ++days;
        invoices += q.value(1).toLongLong();
        total += q.value(2).toDouble();
        rows += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td></tr>")
                    .arg(esc(q.value(0).toString()), QString::number(q.value(1).toLongLong()),
                         money(q.value(2).toDouble()));
    }
    // This return also protects the average below: once there is a row, days is at least 1 and the
    // division is defined.
    if (rows.isEmpty())
        return card(QStringLiteral("<p class=\"note\">No sales in this period.</p>"));
    // The average divides by the dates that have sales, not by the length of the range. Three
    // dates with sales in a week that total 900 give 300.00 a day.
    return card(QStringLiteral("<table><tr><th>Date</th><th class=\"n\">Invoices</th>"
                               "<th class=\"n\">Amount (RM)</th></tr>%1"
                               "<tr class=\"total\"><td>Total</td><td class=\"n\">%2</td>"
                               "<td class=\"n\">%3</td></tr></table>")
                    .arg(rows, QString::number(invoices), money(total))) +
        card(QStringLiteral("<p class=\"note\">%1 trading days, RM %2 a day on average.</p>")
                 .arg(days)
                 .arg(money(total / days)));
}

// The store is either a store code or the word "ALL". Rows are grouped by code and name together,
// so a code stored under two names would show as two lines.
QString ReportPages::salesByStore(qint64 compId, const QString &from, const QString &to,
                                  const QString &store, bool *ok)
{
    // The store is bound twice because the condition has two places for it. With "ALL" the first
    // test is true for every row; with a code it is false and the second test selects that store.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT store_code, store_name, SUM(invoices),"
                                          " SUM(amount) FROM sale WHERE comp_id = ?"
                                          " AND sale_date BETWEEN ? AND ?"
                                          " AND (? = 'ALL' OR store_code = ?)"
                                          " GROUP BY store_code, store_name ORDER BY store_code"),
                           {compId, from, to, store, store}, ok);
    QString rows;
    double total = 0;
    qint64 invoices = 0;
    while (*ok && q.next()) {
        total += q.value(3).toDouble();
        invoices += q.value(2).toLongLong();
        // The code sits under the name, so three columns fit a phone.
        rows += QStringLiteral("<tr><td>%1<small>%2</small></td><td class=\"n\">%3</td>"
                               "<td class=\"n\">%4</td></tr>")
                    .arg(esc(q.value(1).toString()), esc(q.value(0).toString()),
                         QString::number(q.value(2).toLongLong()), money(q.value(3).toDouble()));
    }
    // The store text came from the request, so it is escaped even in this message.
    if (rows.isEmpty())
        return card(QStringLiteral("<p class=\"note\">No sales in this period for %1.</p>")
                        .arg(esc(store)));
    return card(QStringLiteral("<table><tr><th>Store</th><th class=\"n\">Invoices</th>"
                               "<th class=\"n\">Amount (RM)</th></tr>%1"
                               "<tr class=\"total\"><td>Total</td><td class=\"n\">%2</td>"
                               "<td class=\"n\">%3</td></tr></table>")
                    .arg(rows, QString::number(invoices), money(total)));
}

// Lists the waiting documents by kind and then by wf_id. Leave applications are only counted, in a
// card of their own, so that card appears even when the table is empty.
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
        // The kind is not printed as stored: "master" gets its own label and any other value reads
        // "Document".
        rows += QStringLiteral("<tr><td>%1<small>%2</small></td><td>%3</td></tr>")
                    .arg(esc(q.value(1).toString()),
                         q.value(0).toString() == QLatin1String("master")
                             ? QStringLiteral("Master data")
                             : QStringLiteral("Document"),
                         esc(state));
    }
    QSqlQuery leave = m_db.run(QStringLiteral("SELECT COUNT(*) FROM leave_application"
                                              " WHERE comp_id = ? AND status = 'pending'"),
                               {compId}, ok);
    const qint64 leaves = *ok && leave.next() ? leave.value(0).toLongLong() : 0;
    const QString table = rows.isEmpty()
        ? QStringLiteral("<p class=\"note\">Nothing is waiting for approval.</p>")
        : QStringLiteral("<table><tr><th>Document</th><th>State</th></tr>%1</table>").arg(rows);
    return card(table) +
        card(QStringLiteral("<p class=\"note\">Leave applications waiting: %1</p>").arg(leaves));
}

// Combines two periods that need not match: the chart covers fourteen days up to today, while the
// totals and store shares cover the current month. On the 5th the chart reaches back into the
// month before, but the month figures hold five days.
QString ReportPages::dashboard(qint64 compId, const QDate &today, bool *ok)
{
    // Thirteen days back plus today makes fourteen dates. For 2024-03-20 the first is 2024-03-07,
    // which gets index 0, and today gets index 13.
    const QDate first = today.addDays(-13);
    QSqlQuery daily =
        m_db.run(QStringLiteral("SELECT sale_date, SUM(amount) FROM sale"
                                " WHERE comp_id = ? AND sale_date BETWEEN ? AND ?"
                                " GROUP BY sale_date"),
                 {compId, first.toString(Qt::ISODate), today.toString(Qt::ISODate)}, ok);
    // Starts with zeros because the query returns no row for a day without sales. Such a day keeps
    // its place in the chart with a bar of no height.
    QList<double> amounts(14, 0.0);
    while (*ok && daily.next()) {
        const qint64 i = first.daysTo(QDate::fromString(daily.value(0).toString(), Qt::ISODate));
        // Keeps a date outside the window from writing past the list.
        if (i >= 0 && i < 14)
            amounts[i] = daily.value(1).toDouble();
    }
    const QString monthStart = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
    // Grouping by code as well as name keeps two stores with the same name apart. The sort order
    // carries through to the list of shares, largest first.
    QSqlQuery month = m_db.run(QStringLiteral("SELECT store_name, SUM(amount), SUM(invoices)"
                                              " FROM sale WHERE comp_id = ? AND sale_date >= ?"
                                              " AND sale_date <= ? GROUP BY store_code, store_name"
                                              " ORDER BY SUM(amount) DESC"),
                               {compId, monthStart, today.toString(Qt::ISODate)}, ok);
    QList<std::pair<QString, double>> stores;
    double monthTotal = 0;
    qint64 monthInvoices = 0;
    while (*ok && month.next()) {
        stores.append({month.value(0).toString(), month.value(1).toDouble()});
        monthTotal += month.value(1).toDouble();
        monthInvoices += month.value(2).toLongLong();
    }
    // Adds documents and leave applications into one figure, the same two sets that pending()
    // shows separately. The company is bound once for each inner count.
    QSqlQuery waiting = m_db.run(QStringLiteral("SELECT (SELECT COUNT(*) FROM wf_document"
                                                " WHERE comp_id = ? AND status = 'pending') +"
                                                " (SELECT COUNT(*) FROM leave_application"
                                                " WHERE comp_id = ? AND status = 'pending')"),
                                 {compId, compId}, ok);
    const qint64 pendingCount = *ok && waiting.next() ? waiting.value(0).toLongLong() : 0;
    // No chart is drawn from incomplete figures; the empty string is discarded by report(), which
    // returns its fault page.
    if (!*ok)
        return QString();

    // Today's figure is simply the last entry of the fourteen amounts, so it needs no query of its
    // own.
    const QString kpis =
        QStringLiteral("<div class=\"kpis\"><div class=\"kpi\"><b>RM %1</b><span>Sales "
                       "today</span></div><div class=\"kpi\"><b>RM %2</b><span>Month to "
                       "date</span></div><div class=\"kpi\"><b>%3</b><span>Invoices this "
                       "month</span></div><div class=\"kpi\"><b>%4</b><span>Waiting for "
                       "approval</span></div></div>")
            .arg(whole(amounts.last()), whole(monthTotal))
            .arg(monthInvoices)
            .arg(pendingCount);

    // The last fourteen days as bars, drawn in the page.
    double top = 1;
    // The highest day sets the scale. Starting from 1 keeps the division below defined when all
    // fourteen days are zero.
    for (double a : amounts)
        top = qMax(top, a);
    // Units of the 340 by 172 viewBox, not pixels. They are doubles so that width / 14 gives
    // 21.43; whole numbers would cut it to 21 and leave the bars short of the right edge.
    const double left = 34, width = 300, height = 140, base = 150;
    QString bars;
    for (int i = 0; i < 14; ++i) {
        // In SVG y grows downwards, so a bar starts at base - h and extends down to the base. A
        // day with half the highest amount gets h = 70 and starts at y = 80.
        const double h = amounts[i] / top * height;
        // Each day has a slot of 21.43 units with 3 left free on both sides, so a bar is 15.4
        // wide. The last one starts at 315.6 and ends at 331, inside the grid lines that end at
        // 334.
        const double x = left + i * (width / 14) + 3;
        const QDate day = first.addDays(i);
        // Each arg() call fills the lowest numbers still open, so the order of the calls must
        // follow the numbering of the places. The nested title gives the day and exact amount as a
        // tooltip, and the bar for today has its own colour.
        bars += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"2\" "
                               "fill=\"%5\"><title>%6: RM %7</title></rect>"
                               "<text x=\"%8\" y=\"166\" font-size=\"9\" text-anchor=\"middle\" "
                               "fill=\"#66737f\">%9</text>")
                    .arg(x, 0, 'f', 1)
                    .arg(base - h, 0, 'f', 1)
                    .arg(width / 14 - 6, 0, 'f', 1)
                    .arg(h, 0, 'f', 1)
                    .arg(i == 13 ? QStringLiteral("#e69138") : QStringLiteral("#3d85c6"))
                    .arg(day.toString(Qt::ISODate), money(amounts[i]))
                    .arg(x + (width / 14 - 6) / 2, 0, 'f', 1)
                    .arg(day.day());
    }
    QString grid;
    // Three lines at y = 150, 80 and 10 mark zero, half and the full scale. With a highest day of
    // 48,000 the labels read 0k, 24k and 48k.
    for (int step = 0; step <= 2; ++step) {
        const double y = base - step * height / 2;
        grid += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"334\" y2=\"%2\" stroke=\"#e3e7ed\"/>"
                               "<text x=\"%3\" y=\"%4\" font-size=\"9\" text-anchor=\"end\" "
                               "fill=\"#66737f\">%5k</text>")
                    .arg(left)
                    .arg(y, 0, 'f', 1)
                    .arg(left - 4)
                    .arg(y + 3, 0, 'f', 1)
                    .arg(whole(top * step / 2 / 1000));
    }
    // The grid goes in before the bars because SVG paints in document order; the other way round
    // the lines would cross the bars.
    const QString chart =
        QStringLiteral("<h2>Sales, last 14 days (RM)</h2><svg viewBox=\"0 0 340 172\" "
                       "role=\"img\" aria-label=\"Daily sales for the last fourteen days\">%1%2"
                       "</svg>")
            .arg(grid, bars);

    QString share;
    for (const auto &[store, amount] : stores) {
        // The bar width is the store's part of the month's total: 3,000 out of 4,000 gives 75.0%.
        // A total of zero gives 0 instead of a division by zero. The second percent sign in "%3%"
        // is the CSS unit and survives arg().
        share += QStringLiteral("<div>%1 <span class=\"note\">RM %2</span></div>"
                                "<div class=\"bar\"><i style=\"width:%3%\"></i></div>")
                     .arg(esc(store), whole(amount))
                     .arg(monthTotal > 0 ? amount / monthTotal * 100 : 0, 0, 'f', 1);
    }
    if (share.isEmpty())
        share = QStringLiteral("<p class=\"note\">No sales this month yet.</p>");
    return kpis + card(chart) + card(QStringLiteral("<h2>Stores this month</h2>") + share);
}

// Takes the current balances, with no date in the query. The inner join leaves out products whose
// group number has no match in product_group.
QString ReportPages::stockValuation(qint64 compId, bool *ok)
{
    // A negative balance counts as zero in units and value, but its line is still counted.
    // Balances of 10 at 5.00 and -3 at 20.00 give 2 lines, 10 units and 50.00; without the CASE
    // the second line would pull the value down to -10.00.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT g.grpinv, COUNT(*),"
                                          " SUM(CASE WHEN p.balance > 0 THEN p.balance ELSE 0 END),"
                                          " SUM(CASE WHEN p.balance > 0 THEN p.balance * p.price"
                                          " ELSE 0 END) FROM product p"
                                          " JOIN product_group g ON g.grpinv_no = p.grpinv_no"
                                          " WHERE p.comp_id = ? GROUP BY g.grpinv_no, g.grpinv"
                                          " ORDER BY g.grpinv"),
                           {compId}, ok);
    QString rows;
    double total = 0;
    qint64 lines = 0;
    while (*ok && q.next()) {
        total += q.value(3).toDouble();
        lines += q.value(1).toLongLong();
        rows += QStringLiteral("<tr><td>%1<small>%2 lines</small></td><td class=\"n\">%3</td>"
                               "<td class=\"n\">%4</td></tr>")
                    .arg(esc(q.value(0).toString()), QString::number(q.value(1).toLongLong()),
                         whole(q.value(2).toDouble()), money(q.value(3).toDouble()));
    }
    // Reached when no product line matched at all. A group whose balances are all zero still gives
    // a row, with 0 units and 0.00.
    if (rows.isEmpty())
        return card(QStringLiteral("<p class=\"note\">No stock on hand.</p>"));
    // The total row leaves the units cell empty, so the empty cell has to stay for the value to
    // line up with its column.
    return card(QStringLiteral("<table><tr><th>Group</th><th class=\"n\">Units</th>"
                               "<th class=\"n\">Value (RM)</th></tr>%1"
                               "<tr class=\"total\"><td>Total<small>%2 lines</small></td>"
                               "<td></td><td class=\"n\">%3</td></tr></table>")
                    .arg(rows, QString::number(lines), money(total))) +
        card(QStringLiteral("<p class=\"note\">Valued at selling price; lines sold beyond their "
                            "stock count as none.</p>"));
}
