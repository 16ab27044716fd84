// The report pages over real HTTP: what each page holds, who may open it, the forms of
// address the app builds, and the page that takes its time.
#include "DemoServerFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace {

// The tests of layout and of access both walk this list, so a page left out of it is checked by
// neither.
const QStringList kPages {"sales", "sales-by-store", "pending", "dashboard", "stock-valuation"};

double amount(const QString &text)
{
    QString digits = text;
    return digits.remove(QLatin1Char(',')).toDouble();
}

} // namespace

// Builds addresses with page() and signedIn(), fetches them and checks the HTTP status and the
// HTML. Unlike the JSON endpoints, a report gives its verdict in the status itself. The server is
// shared, so a test that changes its settings has to put them back.
class TestReports : public SharedDemoServerTest
{
    Q_OBJECT

    QString page(const QString &name, const QString &query)
    {
        // The query is pasted in as it stands, with no encoding or tidying, so that tests can send
        // doubled separators and escaped bytes.
        return base() + "/revezezazid/report/" + name + "?" + query;
    }
    QString signedIn(const QString &userNo = "1", const QString &compId = "1")
    {
        // The secret comes last on purpose: further fields can be appended with "&", and appending
        // a bare "0" spoils the secret.
        return "comp_id=" + compId + "&user_no=" + userNo + "&app_secret=" + kSecret;
    }

private slots:
    void everyPageFitsAPhone()
    {
        for (const QString &name : kPages) {
            const Http http = get(page(name, signedIn()));
            QCOMPARE(http.status, 200);
            QCOMPARE(http.contentType, QByteArray("text/html; charset=utf-8"));
            QVERIFY(http.body.contains("<meta name=\"viewport\" content=\"width=device-width"));
            // No fixed width beyond a 360-pixel phone (bounds and media queries aside).
            static const QRegularExpression wide("([a-z-]*)width:\\s*(\\d{3,})px");
            auto it = wide.globalMatch(QString::fromUtf8(http.body));
            while (it.hasNext()) {
                const auto m = it.next();
                // "width: 480px" has nothing before the word and exceeds 360, so it fails.
                // "max-width: 900px" captures "max-" and passes, and "width: 64px" has too few
                // digits to match at all.
                QVERIFY2(!m.captured(1).isEmpty() || m.captured(2).toInt() <= 360,
                         qPrintable(name + ": " + m.captured(0)));
            }
            QVERIFY(http.body.contains("Seri Mutiara Trading Sdn Bhd"));
        }
    }

    void salesTotalsAddUp()
    {
        const Http http =
            get(page("sales",
                     signedIn() + "&&datefrom=" + today().addDays(-20).toString(Qt::ISODate) +
                         "&dateto=" + today().toString(Qt::ISODate)));
        QCOMPARE(http.status, 200);
        // The date in the first cell keeps the total row out of the sum.
        static const QRegularExpression row(
            "<tr><td>(\\d{4}-\\d\\d-\\d\\d)</td><td class=\"n\">(\\d+)</td><td "
            "class=\"n\">([\\d,.]+)</td></tr>");
        // Stops at the second figure's cell, so the total row may have more cells after it.
        static const QRegularExpression total(
            "<tr class=\"total\"><td>Total</td><td class=\"n\">(\\d+)</td><td "
            "class=\"n\">([\\d,.]+)</td>");
        const QString html = QString::fromUtf8(http.body);
        double sum = 0;
        qint64 invoices = 0;
        int days = 0;
        for (auto it = row.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            ++days;
            invoices += m.captured(2).toLongLong();
            sum += amount(m.captured(3));
        }
        // Both ends of the range count: 20 days back, plus today, makes 21 rows.
        QCOMPARE(days, 21);
        const auto t = total.match(html);
        // Without a match the captures would be empty and read as 0, hiding the real cause.
        QVERIFY(t.hasMatch());
        QCOMPARE(t.captured(1).toLongLong(), invoices);
        // Adding decimal fractions as doubles leaves tiny errors, so the sums may differ by less
        // than a cent.
        QVERIFY(qAbs(amount(t.captured(2)) - sum) < 0.01);
    }

    void dashboardDrawsItsChart()
    {
        const QString html = QString::fromUtf8(get(page("dashboard", signedIn())).body);
        QVERIFY(html.contains("<svg"));
        // Counts over the whole page, so a rectangle added for a background or a legend would
        // break this check.
        QCOMPARE(html.count("<rect"), 14); // a bar a day for two weeks
        QVERIFY(html.contains("Kuala Lumpur Main Store"));
    }

    void onlyRolesWithTheReportOpenIt()
    {
        for (const QString &name : kPages) {
            const Http clerk = get(page(name, signedIn("2")));
            QCOMPARE(clerk.status, 403);
            QCOMPARE(clerk.contentType, QByteArray("text/html; charset=utf-8"));
            QVERIFY(clerk.body.contains("<h1>") && clerk.body.contains("Your role has no access"));
        }
        // A user of another company, a missing or malformed number, a wrong secret.
        for (const QString &query :
             {QString("comp_id=2&user_no=2&app_secret=") + kSecret,
              QString("user_no=1&app_secret=") + kSecret,
              QString("comp_id=%201&user_no=1&app_secret=") + kSecret,
              QString("comp_id=%2B1&user_no=1&app_secret=") + kSecret,
              QString("comp_id=1%00&user_no=1&app_secret=") + kSecret,
              QString("comp_id=1&user_no=1 &app_secret=") + kSecret, signedIn() + "0"}) {
            // "%201" decodes to a blank and 1, "%2B1" to +1. QString::toInt() would read either as
            // 1, but the page must refuse both.
            const Http http = get(page("dashboard", query));
            QCOMPARE(http.status, 403);
            QVERIFY2(http.body.contains("Open it from the app's menu"), qPrintable(query));
        }
        // Signed in properly, so that the 404 can only be about the page's name.
        QCOMPARE(get(page("nothing-here", signedIn())).status, 404);
    }

    void datesAreRead_data()
    {
        // Qt Test calls datesAreRead() once for each row. A range starts with "&" because it is
        // appended to the signed-in query.
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("status");
        QTest::newRow("a range") << "&datefrom=2026-01-01&dateto=2026-01-31" << 200;
        // Equal dates are a valid range of one day; only a start after the end is refused.
        QTest::newRow("one day") << "&datefrom=2026-01-05&dateto=2026-01-05" << 200;
        QTest::newRow("text after the date")
            << "&datefrom=2026-12-01%20and%20text&dateto=2026-12-31" << 400;
        QTest::newRow("no leading zero") << "&datefrom=2026-1-05&dateto=2026-01-31" << 400;
        // The shape is right but February has no 30th, so checking the digits alone would not be
        // enough.
        QTest::newRow("no such day") << "&datefrom=2026-02-30&dateto=2026-03-01" << 400;
        QTest::newRow("backwards") << "&datefrom=2026-02-02&dateto=2026-02-01" << 400;
        QTest::newRow("a blank") << "&datefrom=%202026-01-01&dateto=2026-01-31" << 400;
    }
    void datesAreRead()
    {
        QFETCH(QString, range);
        QFETCH(int, status);
        QCOMPARE(get(page("sales", signedIn() + range)).status, status);
    }

    void anAddressWithItsOwnQuery()
    {
        // As the menu gives it and the viewer appends to it, and joined properly.
        for (const QString &url : {page("sales-by-store", "store=KL01?" + signedIn()),
                                   page("sales-by-store", "store=KL01&" + signedIn())}) {
            // The first address reads "?store=KL01?comp_id=1&...". Split in the plain way, the
            // store would be "KL01?comp_id=1" and the company would be missing.
            const Http http = get(url);
            QCOMPARE(http.status, 200);
            QVERIFY(http.body.contains("Kuala Lumpur Main Store"));
            // Shows that the store was really applied; a page that ignored it would list both.
            QVERIFY(!http.body.contains("Penang Branch Store"));
        }
    }

    void theSlowPageHoldsOnlyItself()
    {
        DemoServer::Settings settings = testSettings();
        settings.slowReportMs = 1500;
        QVERIFY(startFresh(settings));
        QElapsedTimer clock;
        // Started before the request goes out, so the time measured covers the whole delay.
        clock.start();
        QNetworkReply *slow = nam.get(QNetworkRequest(QUrl(page("stock-valuation", signedIn()))));
        // Lets the event loop send the slow request first; nam.get() alone only queues it.
        QTest::qWait(50);
        // Other pages and endpoints answer meanwhile.
        QCOMPARE(get(page("dashboard", signedIn())).status, 200);
        QCOMPARE(call("companyRegister", {{"cust_id", "DEMO01"}}).value("code").toInt(), 200);
        // Both other answers came while this one was pending. Had the delay blocked the server,
        // they would have come after it.
        QVERIFY(!slow->isFinished());
        const Http done = finish(slow);
        QVERIFY(clock.elapsed() >= 1500);
        QCOMPARE(done.status, 200);
        QVERIFY(done.body.contains("Month-end Stock Valuation") && done.body.contains("Total"));
        // Takes the delay away again for whatever runs next on the shared server.
        QVERIFY(startFresh());
    }
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_demoserver_reports.moc"
