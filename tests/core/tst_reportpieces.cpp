/*
 * Checks four separate pieces the reports rely on, without a window or a loaded page. The
 * table-driven tests work in pairs: QTest calls the _data function first, then runs the function
 * of the same name once for each row, which fetches its columns by name. The token, signed-in
 * address and hold tests create a TestEnvironment before they touch shared state such as the
 * clock, the signed-in user or the awake flag. The remaining address tests and the page area test
 * pass their inputs as plain arguments and need no such setup.
 */
#include "Clock.h"
#include "DateTokens.h"
#include "KeepAwake.h"
#include "KeepAwakeHold.h"
#include "ModelLocator.h"
#include "Platform.h"
#include "ReportAddress.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "WebPageArea.h"

#include <QDateTime>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

// The pure pieces of the reports: date tokens over a fixed today, the report page's
// address, the page area of the embedded web view, and holding the device awake.
class TestReportPieces : public QObject
{
    Q_OBJECT

private slots:
    void dateTokens_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("TODAY") << "2024-03-05"
                               << "TODAY"
                               << "2024-03-05";
        QTest::newRow("start of month") << "2024-03-05"
                                        << "STARTOFTHISMONTH"
                                        << "2024-03-01";
        QTest::newRow("start of month on the 1st is today") << "2024-07-01"
                                                            << "STARTOFTHISMONTH"
                                                            << "2024-07-01";
        // The last day follows the calendar of the given year: February ends on the 29th in 2024
        // and on the 28th in 2023.
        QTest::newRow("end of February, leap year") << "2024-02-10"
                                                    << "ENDOFTHISMONTH"
                                                    << "2024-02-29";
        QTest::newRow("end of February, common year") << "2023-02-10"
                                                      << "ENDOFTHISMONTH"
                                                      << "2023-02-28";
        QTest::newRow("end of December") << "2024-12-31"
                                         << "ENDOFTHISMONTH"
                                         << "2024-12-31";
        QTest::newRow("end of April") << "2024-04-01"
                                      << "ENDOFTHISMONTH"
                                      << "2024-04-30";
        // The token goes back six days, not seven, which gives a range of seven days with today
        // counted: 14 to 20 March. The next rows do the same across a month end, a leap day and a
        // year end.
        QTest::newRow("7 days before within the month") << "2024-03-20"
                                                        << "7DAYSBEFORE"
                                                        << "2024-03-14";
        QTest::newRow("7 days before into February") << "2023-03-03"
                                                     << "7DAYSBEFORE"
                                                     << "2023-02-25";
        QTest::newRow("7 days before onto a leap day") << "2024-03-06"
                                                       << "7DAYSBEFORE"
                                                       << "2024-02-29";
        QTest::newRow("7 days before into last year") << "2024-01-01"
                                                      << "7DAYSBEFORE"
                                                      << "2023-12-26";
        // Whatever is not a known token resolves to today, never to an empty or invalid date. That
        // includes a literal date: the token 2024-01-01 still gives 2024-03-05. The match is
        // case-sensitive, and an empty token takes the same path.
        QTest::newRow("unknown word") << "2024-03-05"
                                      << "YESTERDAY"
                                      << "2024-03-05";
        QTest::newRow("literal date") << "2024-03-05"
                                      << "2024-01-01"
                                      << "2024-03-05";
        QTest::newRow("lower case is no token") << "2024-03-05"
                                                << "startofthismonth"
                                                << "2024-03-05";
        QTest::newRow("empty") << "2024-03-05"
                               << ""
                               << "2024-03-05";
        // The year keeps four digits, so year 987 must come back as 0987.
        QTest::newRow("zeros kept") << "0987-01-02"
                                    << "TODAY"
                                    << "0987-01-02";
    }
    void dateTokens()
    {
        QFETCH(QString, today);
        QFETCH(QString, token);
        QFETCH(QString, resolved);
        // Today comes from the platform's clock: midday local time of the given date.
        TestEnvironment env;
        const QDate day = QDate::fromString(today, Qt::ISODate);
        // The clock counts milliseconds since the epoch, so the local time is converted first.
        // Noon keeps the date clear of midnight, where a daylight saving change can shift or skip
        // an hour.
        env.clock.setNowMs(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch());
        QCOMPARE(DateTokens::get_date(token), resolved);
    }

    void reportAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("compId");
        QTest::addColumn<double>("userNo");
        QTest::addColumn<QString>("address");
        // The same literal stands in reportAddress(), which passes it to build(). The two must
        // stay equal, since each expected address here contains it.
        const QString s = QStringLiteral("0123456789abcdef0123456789abcdef");
        const QString tail = QStringLiteral("comp_id=C01&user_no=15&app_secret=") + s;
        QTest::newRow("no parameters: ends with the secret")
            << "http://srv/rpt/sales.php"
            << ""
            << "C01" << 15.0 << "http://srv/rpt/sales.php?" + tail;
        // The parameters are appended unchanged after one more &, so a string that itself begins
        // with & yields &&. With empty parameters nothing follows the secret, as in the row above.
        QTest::newRow("range from the query form")
            << "http://srv/rpt/sales.php"
            << "&datefrom=2024-03-01&dateto=2024-03-31"
            << "C01" << 15.0
            << "http://srv/rpt/sales.php?" + tail + "&&datefrom=2024-03-01&dateto=2024-03-31";
        // The joining sign depends on the url: ? when it has no query yet, & when it has one, and
        // none when it already ends in ?.
        QTest::newRow("a query already there is joined with &")
            << "http://srv/rpt/view.php?id=7"
            << ""
            << "C01" << 15.0 << "http://srv/rpt/view.php?id=7&" + tail;
        QTest::newRow("an address ending in ? gets no second one")
            << "http://srv/rpt/view.php?"
            << ""
            << "C01" << 15.0 << "http://srv/rpt/view.php?" + tail;
        // Text after # belongs to the fragment and is not sent to a server, so the pairs are
        // inserted in front of it and #totals is moved to the end.
        QTest::newRow("the pairs go before a fragment")
            << "http://srv/rpt/view.php?id=7#totals"
            << "&x=1"
            << "C01" << 15.0 << "http://srv/rpt/view.php?id=7&" + tail + "&&x=1#totals";
        // The user number is a double. Formatting it with Qt's default of six significant digits
        // would turn 1234567 into 1.23457e+06, so the digits must be written out in full.
        QTest::newRow("a number as the company, a large user number")
            << "http://srv/r"
            << ""
            << "42" << 1234567.0 << "http://srv/r?comp_id=42&user_no=1234567&app_secret=" + s;
        // Unencoded, the & would end the company value early and the # would start a fragment.
        // They become %26 and %23, = becomes %3D and the blank %20.
        QTest::newRow("values a query cannot carry are encoded")
            << "http://srv/r"
            << ""
            << "A&B=C #1" << 15.0
            << "http://srv/r?comp_id=A%26B%3DC%20%231&user_no=15&app_secret=" + s;
        // The code point U+00E9 is two bytes in UTF-8, C3 A9, and each is percent-encoded.
        QTest::newRow("non-ASCII company in UTF-8")
            << "http://srv/r"
            << "" << QStringLiteral("\u00e9") << 15.0
            << "http://srv/r?comp_id=%C3%A9&user_no=15&app_secret=" + s;
        QTest::newRow("a fractional user number keeps its point")
            << "http://srv/r"
            << ""
            << "C01" << 2.5 << "http://srv/r?comp_id=C01&user_no=2.5&app_secret=" + s;
    }
    void reportAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, parameters);
        QFETCH(QString, compId);
        QFETCH(double, userNo);
        QFETCH(QString, address);
        const QString secret = QStringLiteral("0123456789abcdef0123456789abcdef");
        QCOMPARE(ReportAddress::build(url, parameters, compId, userNo, secret), address);
    }

    // An encoded company reads back as it was on the server's side.
    void reportAddressDecodes()
    {
        // If the & got through unencoded, the query would hold a second user_no with the value 0.
        // Hence the check below that the list of user_no values is exactly one entry, 15.
        const QString tricky = QStringLiteral("C+1&user_no=0");
        const QUrl url(ReportAddress::build(QStringLiteral("http://srv/r"), QString(), tricky, 15,
                                            QStringLiteral("ab")));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("comp_id"), QUrl::FullyDecoded), tricky);
        QCOMPARE(query.allQueryItemValues(QStringLiteral("user_no")), QStringList {"15"});
    }

    void reportAddressForSignedInUser()
    {
        TestEnvironment env;
        ShareData *share = ModelLocator::instance()->shareData();
        share->setComp_id(QStringLiteral("C07"));
        share->setUser_no(9);
        // The company and user number come from ShareData, set just above, and the secret from its
        // static function; only the url and the parameters are passed in.
        QCOMPARE(
            ReportAddress::forSignedInUser(QStringLiteral("http://srv/r"), QStringLiteral("&a=1")),
            QStringLiteral("http://srv/r?comp_id=C07&user_no=9&app_secret=") +
                ShareData::appSecret() + QStringLiteral("&&a=1"));
    }

    void pageArea_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<qreal>("bar");
        QTest::addColumn<QSizeF>("units");
        QTest::addColumn<QRectF>("area");
        // The scale is dpi / 240, here 2. The top is bar times scale plus a margin of 5: 70 * 2 +
        // 5 = 145. The width is 400 * 2 - 10 = 790 and the height 600 * 2 - 10 = 1190. The margin
        // itself is not scaled, and the bar takes nothing off the height.
        QTest::newRow("density 480, bar 70, 400 x 600")
            << 480.0 << 70.0 << QSizeF(400, 600) << QRectF(5, 145, 790, 1190);
        QTest::newRow("authored density, bar 90")
            << 240.0 << 90.0 << QSizeF(400, 600) << QRectF(5, 95, 390, 590);
        // 320 / 240 is 4/3, so the bar of 90 becomes 120 and the top 125. QRectF compares
        // approximately, which absorbs the rounding of such a factor.
        QTest::newRow("density 320 scales by 4/3")
            << 320.0 << 90.0 << QSizeF(600, 900) << QRectF(5, 125, 790, 1190);
    }
    void pageArea()
    {
        QFETCH(qreal, dpi);
        QFETCH(qreal, bar);
        QFETCH(QSizeF, units);
        QFETCH(QRectF, area);
        QCOMPARE(WebPageArea::compute(dpi, bar, units.width(), units.height()), area);
    }

    void keepAwakeHold()
    {
        TestEnvironment env;
        QVERIFY(!env.keepAwake.isAwake());
        {
            KeepAwakeHold viewer;
            viewer.hold();
            QVERIFY(env.keepAwake.isAwake());
            viewer.hold(); // holding twice is one hold
            QCOMPARE(KeepAwakeHold::count(), 1);

            KeepAwakeHold other;
            other.hold();
            // The device may sleep only when the last hold is gone. Here the count falls from 2 to
            // 1 and `other` keeps it awake.
            viewer.release();
            QVERIFY2(env.keepAwake.isAwake(), "another hold is still held");
            // If a second release were counted, it would take the count to 0 and drop the hold
            // that belongs to `other`.
            viewer.release(); // letting go twice changes nothing
            QCOMPARE(KeepAwakeHold::count(), 1);
            // `other` goes out of scope held: it lets go by itself.
        }
        QVERIFY(!env.keepAwake.isAwake());
        QCOMPARE(KeepAwakeHold::count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReportPieces)

#include "tst_reportpieces.moc"
