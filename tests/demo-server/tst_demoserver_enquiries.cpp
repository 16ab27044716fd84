// The enquiry endpoints over real HTTP: stock balances, debtor accounts, debtors and the
// ageing of a debtor's balance as at an end date.
#include "DemoServerFixture.h"
#include "JsonRows.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// Known ageing figures come from a debtor that the class inserts itself; the other checks rest on
// the seed.
class TestEnquiries : public SharedDemoServerTest
{
    Q_OBJECT

    QJsonObject stock(const QString &search, const QString &compId = "1")
    {
        return call("stockBalanceEnquiry", {{"prdt_search", search}, {"comp_id", compId}});
    }

    // Empty accounts mean every account; otherwise they are numbers joined by commas. The default
    // start lies before all invoices of knownDebtor(), so only the end date shapes the result.
    QJsonObject ageing(const QString &dbtrNo, const QString &to, const QString &accounts = "",
                       const QString &from = "2000-01-01")
    {
        return call("dbtrBalanceDetail",
                    {{"dbtr_no", dbtrNo},
                     {"date_from", from},
                     {"date_to", to},
                     {"acct_no", accounts},
                     {"comp_id", "1"}});
    }

    // A debtor whose invoices are known, to age by hand; made once.
    qint64 knownDebtor()
    {
        // Called for each data row, so the number is kept: a second round would insert the same
        // debtor code again. The number belongs to the shared server's database and means nothing
        // while everyBucketHasFiguresOnAnyDay() has another server in place.
        if (m_known)
            return m_known;
        DemoDatabase &db = server->database();
        QSqlQuery q = db.run("INSERT INTO debtor (comp_id, dbtr_code, dbtr_name)"
                             " VALUES (1, '399-T001', 'Test Ageing Sdn Bhd')",
                             {});
        const qint64 no = q.lastInsertId().toLongLong();
        // A negative amount is a credit, and paid counts only once paidOn is reached. A null
        // paidOn means nothing was paid.
        const struct
        {
            qint64 account;
            const char *date;
            double amount;
            double paid;
            const char *paidOn;
        } invoices[] = {
            {3000, "2024-03-10", 100, 100, "2024-03-16"}, // paid after the 15th
            {3000, "2024-03-12", -30, 0, nullptr}, // a credit note
            {3000, "2024-03-20", 999, 0, nullptr}, // after the 15th
            {3000, "2024-02-01", 200, 50, "2024-03-01"}, // part paid
            {3000, "2023-12-31", 300, 0, nullptr},
            {3000, "2023-09-15", 400, 0, nullptr}, // six months before March
            {3010, "2023-01-01", 500, 0, nullptr},
            {3000, "2023-11-11", 80, 80, "2023-12-01"}, // settled long ago
        };
        // A null paidOn becomes a null QVariant of string type, so the column gets NULL and not an
        // empty text. The placeholders are filled in the order of the column list, with 'T' fixed
        // for inv_no.
        for (const auto &i : invoices) {
            db.run("INSERT INTO debtor_invoice (dbtr_no, acct_no, inv_no, inv_date, amount, paid,"
                   " paid_date) VALUES (?, ?, 'T', ?, ?, ?, ?)",
                   {no, i.account, i.date, i.amount, i.paid,
                    i.paidOn ? QVariant(i.paidOn) : QVariant(QMetaType(QMetaType::QString))});
        }
        return m_known = no;
    }
    qint64 m_known = 0;

private slots:
    void stockIsFoundByCodeOrName_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expect"); // every row's field holds this, ignoring case
        QTest::newRow("code prefix") << "HT-1000"
                                     << "prdt_code"
                                     << "HT-1000";
        QTest::newRow("part of a name, any case") << "claw HAMMER"
                                                  << "prdt_desc"
                                                  << "claw hammer";
        QTest::newRow("the second name") << "gerudi tanpa"
                                         << "prdt_name2"
                                         << "gerudi tanpa";
        // The blanks around are dropped while the one between the words still counts.
        QTest::newRow("blanks around") << "  Spirit Level  "
                                       << "prdt_desc"
                                       << "spirit level";
    }
    void stockIsFoundByCodeOrName()
    {
        QFETCH(QString, search);
        QFETCH(QString, field);
        QFETCH(QString, expect);
        const QJsonObject reply = stock(search);
        QCOMPARE(reply.value("code").toInt(), 200);
        const QJsonArray rows = reply.value("products").toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &v : rows) {
            const QJsonObject r = v.toObject();
            QVERIFY2(r.value(field).toString().contains(expect, Qt::CaseInsensitive),
                     qPrintable(r.value(field).toString()));
            QVERIFY(r.value("prdt_bal").isDouble());
            QVERIFY(r.value("prdt_price").isDouble());
            for (const char *f : {"prdt_code", "prdt_desc", "prdt_uom", "prdt_group"})
                QVERIFY2(!r.value(f).toString().isEmpty(), f);
        }
    }

    // The whole reply is compared, so a 404 must carry code and message and nothing else. Were "%"
    // or "_" wildcards, they would match products instead of none.
    void stockSearchEdges()
    {
        // Nothing found is the Part's own word; wildcards are plain characters.
        for (const QString &none : {QString("no such thing"), QString("%"), QString("_")})
            QCOMPARE(stock(none), (QJsonObject {{"code", 404}, {"message", "No Product"}}));
        // Enough lines for a long grid, in code order.
        const QJsonArray all = stock("a").value("products").toArray();
        QVERIFY2(all.size() > 2000, qPrintable(QString::number(all.size())));
        // Strictly less, so the codes are sorted and no code comes twice; the order is QString's
        // own, by character value and with case.
        for (qsizetype i = 1; i < all.size(); ++i)
            QVERIFY(all[i - 1].toObject().value("prdt_code").toString() <
                    all[i].toObject().value("prdt_code").toString());
        // Each company has its own stock.
        QVERIFY(stock("diesel", "2").value("code").toInt() == 200);
        QVERIFY(stock("diesel", "1").value("code").toInt() == 404);
        // Sold beyond stock shows as a negative balance.
        QCOMPARE(stock("Harimau Claw Hammer 16oz").value("products")[0]["prdt_bal"].toDouble(),
                 -3.0);
    }

    // QJsonObject sorts its keys, so parsing the reply in the usual way would lose the order the
    // server wrote. The raw body goes to JsonRows instead, told to keep the field order.
    void stockRowsListTheirFieldsInTheScreensOrder()
    {
        const Http http =
            postRaw("/revezezazid/stockBalanceEnquiry",
                    ServerRequest::formBody({{"prdt_search", "hammer"},
                                             {"comp_id", "1"},
                                             {"app_secret", QString::fromLatin1(kSecret)}}));
        QCOMPARE(http.status, 200);
        QVERIFY(http.contentType.startsWith("application/json"));
        QJsonObject head;
        JsonRows rows;
        QVERIFY(
            JsonRows::splitReply(http.body, "products", &head, &rows, JsonRows::FieldOrder::Kept));
        QCOMPARE(head.value("code").toInt(), 200);
        QVERIFY(rows.size() > 1);
        QCOMPARE(rows.fieldOrder(),
                 QStringList({"prdt_code", "prdt_desc", "prdt_bal", "prdt_uom", "prdt_price",
                              "prdt_group", "prdt_name2"}));
    }

    void accountsOfTheCompany()
    {
        const QJsonArray one = call("getAcctNo", {{"comp_id", "1"}}).value("accts").toArray();
        QCOMPARE(one.size(), 3);
        // Compared as QJsonValue, so the type counts: the text "3000" would fail. The order counts
        // too, as row 0 must be this account.
        QCOMPARE(one[0]["acct_no"], QJsonValue(3000));
        QVERIFY(!one[0]["acct_name"].toString().isEmpty());
        QCOMPARE(call("getAcctNo", {{"comp_id", "2"}}).value("accts").toArray().size(), 1);
        QCOMPARE(call("getAcctNo", {{"comp_id", "9"}}).value("code").toInt(), 404);
    }

    void debtorsAreFoundByCodeOrName()
    {
        // The small "b" must find codes with a capital one. Each hit has to start with the text,
        // so a debtor found by name alone would fail the test.
        const QJsonArray byCode = call("debtorList", {{"dbtr_code", "300-b0"}, {"comp_id", "1"}})
                                      .value("debtors")
                                      .toArray();
        QVERIFY(byCode.size() >= 2);
        for (const QJsonValue &v : byCode) {
            QVERIFY(v["dbtr_code"].toString().startsWith("300-B0"));
            // The display text is what the selector shows and hands back.
            QCOMPARE(v["dbtr"].toString(),
                     v["dbtr_code"].toString() + " " + v["dbtr_name"].toString());
            QVERIFY(v["dbtr_no"].isDouble());
        }
        // The field is called dbtr_code, but it is matched against the name as well.
        const QJsonArray byName = call("debtorList", {{"dbtr_code", "plumbing"}, {"comp_id", "1"}})
                                      .value("debtors")
                                      .toArray();
        QVERIFY(byName.size() >= 2);
        for (const QJsonValue &v : byName)
            QVERIFY(v["dbtr_name"].toString().contains("Plumbing"));
        QCOMPARE(call("debtorList", {{"dbtr_code", "nobody at all"}, {"comp_id", "1"}})
                     .value("code")
                     .toInt(),
                 404);
        // Another company's debtors stay out.
        QVERIFY(findBy(call("debtorList", {{"dbtr_code", "Alam"}, {"comp_id", "1"}})
                           .value("debtors")
                           .toArray(),
                       "dbtr_code", "300-A101")
                    .isEmpty());
    }

    // Each row is worked out from the invoices in knownDebtor(). A bucket is a calendar month
    // counted back from the end date's month; month6 takes everything older than month5. Invoices
    // after the end date are left out, and a payment counts only from its own date.
    void ageingAsAtTheEndDate_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QList<double>>("months"); // month0 to month6, then the total
        // March: 100, not paid until the 16th, less the credit of 30 gives 70; the 999 of the 20th
        // is not in yet. February: 200 - 50 = 150. December: 300. September's 400 and the 500 of
        // January 2023 make 900. November's 80 is settled. Together 1420. By 31 March, month0 is
        // 100 - 100 - 30 + 999 = 969.
        QTest::newRow("mid March") << "2024-03-15"
                                   << "" << QList<double> {70, 150, 0, 300, 0, 0, 900, 1420};
        // The late March invoice is in and the early one paid; the months stay.
        QTest::newRow("end of March") << "2024-03-31"
                                      << "" << QList<double> {969, 150, 0, 300, 0, 0, 900, 2319};
        // Leaves out the 500 on account 3010: month6 falls from 900 to 400 and the total from 1420
        // to 920.
        QTest::newRow("one account") << "2024-03-15"
                                     << "3000" << QList<double> {70, 150, 0, 300, 0, 0, 400, 920};
        QTest::newRow("two accounts")
            << "2024-03-15"
            << "3000,3010" << QList<double> {70, 150, 0, 300, 0, 0, 900, 1420};
        // An early date is no error: the debtor exists, so there is a row of zeros with code 200.
        QTest::newRow("before every invoice") << "2022-06-30"
                                              << "" << QList<double> {0, 0, 0, 0, 0, 0, 0, 0};
        // Across a year end: December's own month, then back into the year before.
        QTest::newRow("new year's eve") << "2023-12-31"
                                        << "" << QList<double> {300, 0, 0, 400, 0, 0, 500, 1200};
    }
    // As at 2023-12-31, month3 is September with 400, month6 is June and older with 500, and
    // November's 80 was paid on 1 December, so it adds nothing.
    void ageingAsAtTheEndDate()
    {
        QFETCH(QString, to);
        QFETCH(QString, accounts);
        QFETCH(QList<double>, months);
        const QString no = QString::number(knownDebtor());
        const QJsonObject reply = ageing(no, to, accounts);
        QCOMPARE(reply.value("code").toInt(), 200);
        const QJsonArray balances = reply.value("balances").toArray();
        // One row per debtor: invoices of several accounts are summed into the same buckets.
        QCOMPARE(balances.size(), 1);
        const QJsonObject row = balances[0].toObject();
        for (int i = 0; i < 7; ++i)
            QCOMPARE(row.value(QStringLiteral("month%1").arg(i)).toDouble(), months[i]);
        QCOMPARE(row.value("total_outstanding").toDouble(), months[7]);
    }

    // 404 stands for a debtor unknown to this company, 400 for input that cannot be used: a start
    // after the end, or an account list with a trailing comma, a semicolon or a leading blank.
    void ageingRefusals()
    {
        QCOMPARE(ageing("999999", "2024-03-15").value("code").toInt(), 404);
        // A debtor of the other company is unknown here.
        const QString other =
            idText(call("debtorList", {{"dbtr_code", "300-A101"}, {"comp_id", "2"}})
                       .value("debtors")[0]["dbtr_no"]);
        // An empty number would mean the lookup failed, and the check below would then prove
        // nothing about companies.
        QVERIFY(!other.isEmpty());
        QCOMPARE(ageing(other, "2024-03-15").value("code").toInt(), 404);
        QCOMPARE(ageing("1", "2024-03-15", "", "2024-03-16").value("code").toInt(), 400);
        for (const QString &bad : {QString("101,"), QString("3000;3010"), QString(" 3000")})
            QCOMPARE(ageing("1", "2024-03-15", bad).value("code").toInt(), 400);
    }

    void seededDebtorsHaveSomethingToAge()
    {
        // The seed is laid around today, so today's ageing has figures in several buckets.
        int withOlder = 0, withCurrent = 0;
        // The prefix covers seeded codes and leaves out 399-T001, which knownDebtor() may have
        // added before, so the counts do not depend on it.
        const QJsonArray debtors = call("debtorList", {{"dbtr_code", "300-"}, {"comp_id", "1"}})
                                       .value("debtors")
                                       .toArray();
        for (const QJsonValue &d : debtors) {
            const QJsonObject row = ageing(idText(d["dbtr_no"]), today().toString(Qt::ISODate))
                                        .value("balances")[0]
                                        .toObject();
            // The comparison gives 0 or 1, so this counts debtors, not money, and a credit balance
            // counts as well.
            withCurrent += row.value("month0").toDouble() != 0;
            withOlder += row.value("month6").toDouble() != 0;
        }
        QVERIFY(withCurrent > 5 && withOlder > 2);
    }

    // Seeded on any day, the seed leaves figures in every one of the seven buckets (the
    // day's own month, the five before it, and everything older) as at that day, for
    // several debtors in the day's month: month starts and ends, leap day, year end.
    void everyBucketHasFiguresOnAnyDay_data()
    {
        QTest::addColumn<QDate>("day");
        for (const char *day :
             {"2027-01-01", "2027-01-31", "2027-02-01", "2027-02-28", "2027-03-01", "2027-04-30",
              "2027-12-31", "2028-02-29", "2028-03-01"})
            QTest::newRow(day) << QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
    }
    // Puts a fresh server, seeded as if the given day were today, in place of the shared one and
    // counts over its debtors which buckets have figures.
    void everyBucketHasFiguresOnAnyDay()
    {
        QFETCH(QDate, day);
        // Declared before the guard, so it is destroyed after it: the temporary server goes away
        // while its directory still exists.
        QTemporaryDir dir;
        DemoServer::Settings settings = testSettings();
        settings.today = day;
        // Moved out first, since assigning a new server to a filled pointer would destroy the
        // shared one that the other tests use.
        std::unique_ptr<DemoServer> shared = std::move(server);
        server = std::make_unique<DemoServer>(kSecret, settings);
        // A failing QVERIFY returns from the function at once; the guard puts the shared server
        // back on that way out too, and drops the temporary one.
        const auto restore = qScopeGuard([&] { server = std::move(shared); });
        QVERIFY(server->open(dir.path(), kPassword));
        // Port 0 lets the system pick a free one, as the shared server is still alive beside this.
        // A result of 0 means failure.
        QVERIFY(server->listen(QHostAddress::LocalHost, 0) != 0);

        std::array<int, 7> withFigures {};
        const QJsonArray debtors =
            call("debtorList", {{"dbtr_code", ""}, {"comp_id", "1"}}).value("debtors").toArray();
        QVERIFY(debtors.size() > 20);
        for (const QJsonValue &d : debtors) {
            const QJsonObject row = ageing(idText(d["dbtr_no"]), day.toString(Qt::ISODate))
                                        .value("balances")[0]
                                        .toObject();
            for (size_t i = 0; i < withFigures.size(); ++i)
                withFigures[i] += row.value(QStringLiteral("month%1").arg(i)).toDouble() != 0;
        }
        for (size_t i = 0; i < withFigures.size(); ++i)
            QVERIFY2(withFigures[i] > 0, qPrintable(QStringLiteral("month%1 is empty").arg(i)));
        // Stricter for the day's own month, and hardest on the first of a month: as at 2027-01-01,
        // only invoices dated that very day fall in month0.
        QVERIFY2(withFigures[0] > 5, qPrintable(QString::number(withFigures[0])));
    }
};

QTEST_GUILESS_MAIN(TestEnquiries)
#include "tst_demoserver_enquiries.moc"
