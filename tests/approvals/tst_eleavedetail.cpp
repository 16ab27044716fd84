/*
 * Drives the leave approval screen against a scripted server and compares what the screen shows
 * and sends. Most tests queue the server's replies first, open the screen with a list row, and
 * settle it before they read values that come from the reply. Queued replies are used in order, so
 * the first answers the load and the next one the decision. A decision takes a remark, a button
 * click and a confirmation, and request counts show when something was really sent.
 */
#include "ApprovalScreens.h"
#include "ELeaveDetail_View.h"
#include "SignedInFixture.h"

#include <QJsonArray>

// The leave application screen: its rows, the remark that enables the decision, and the
// approval's pass-through fields.
class TestELeaveDetail : public QObject
{
    Q_OBJECT

    static QJsonObject row()
    {
        // There is no approval_email_cc here, so approvalCarbonCopy() can add it as text or null,
        // or leave it out.
        return {{"lv_id", "L1"},
                {"lv_hd_id", "H1"},
                {"emp_id", "E1"},
                {"approval_emp_id", "A7"},
                {"approval_level", "1"}};
    }
    static QJsonObject reply(const QJsonObject &header)
    {
        // The dates sit beside doc_header, not inside it; the tests vary the header alone.
        return {{"code", 200},
                {"lv_apply_date", "2026-01-01"},
                {"lv_date_from", "2026-01-04"},
                {"lv_date_to", "2026-01-10"},
                {"doc_header", header}};
    }

private slots:
    void init()
    {
        // QtTest runs init() before each data row as well, so queued replies and request counts
        // start afresh. cleanup() has already emptied fx by then; without it, reset() would build
        // the new fixture while the old one still existed.
        fx.reset(new SignedInFixture(ApprovalScreens::registerAll));
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void rowsFromReplyAndHeader()
    {
        // dayfrom comes as text and dayto as a number, and both must give a weekday: "1" is Sunday
        // and 7 is Saturday.
        fx->server.queueJson(reply({{"emp_name", "Ana"},
                                    {"lv_type", "Annual"},
                                    {"lv_note", "Family"},
                                    {"dayfrom", "1"},
                                    {"dayto", 7},
                                    {"diffdays", 3},
                                    {"lv_half_day", "0"},
                                    // the dates are read from the top level only
                                    {"lv_date_from", "1999-01-01"}}));
        auto *d = fx->open<ELeaveDetail_View>("ELeaveDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(d->state(), QStringLiteral("normal"));
        QCOMPARE(d->value("lblEmployee"), QStringLiteral("Ana"));
        QCOMPARE(d->value("lblApplyDate"), QStringLiteral("2026-01-01"));
        QCOMPARE(d->value("lblDateFrom"), QStringLiteral("2026-01-04 (Sunday)"));
        QCOMPARE(d->value("lblDateTo"), QStringLiteral("2026-01-10 (Saturday)"));
        QCOMPARE(d->value("lblLeaveType"), QStringLiteral("Annual"));
        QCOMPARE(d->value("lblReason"), QStringLiteral("Family"));
        QCOMPARE(d->value("lblDays"), QStringLiteral("3 Day(s)"));
        QCOMPARE(d->valueInset(), 140);
        int sized = 0;
        for (const QVariant &r : d->rows())
            sized += r.toMap().value("sized").toBool() ? 1 : 0;
        QCOMPARE(sized, 6); // all but the days row
    }

    void weekdayNames_data()
    {
        QTest::addColumn<QJsonValue>("day");
        QTest::addColumn<QString>("name");
        // Day numbers start at 1 for Sunday, one ahead of the array index, so day 7 reads
        // names[6], Saturday.
        const char *names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
        for (int d = 1; d <= 7; ++d)
            QTest::addRow("text %d", d) << QJsonValue(QString::number(d)) << names[d - 1];
        QTest::newRow("number 2") << QJsonValue(2) << "Monday";
        QTest::newRow("zero") << QJsonValue("0") << "";
        QTest::newRow("eight") << QJsonValue(8) << "";
        // A fraction must not be cut down to 2 and shown as Monday.
        QTest::newRow("fraction") << QJsonValue(2.5) << "";
        QTest::newRow("word") << QJsonValue("Mon") << "";
        QTest::newRow("null") << QJsonValue() << "";
    }
    void weekdayNames()
    {
        QFETCH(QJsonValue, day);
        QFETCH(QString, name);
        // The helper is checked alone, then through the screen. The date in the reply stays
        // 2026-01-04, so the name has to come from dayfrom and not from the calendar: "2" shows
        // "2026-01-04 (Monday)" although that day is a Sunday. Without a name the brackets stay,
        // as in "2026-01-04 ()".
        QCOMPARE(ELeaveDetail_View::weekdayName(day), name);
        fx->server.queueJson(reply({{"dayfrom", day}}));
        auto *d = fx->open<ELeaveDetail_View>("ELeaveDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(d->value("lblDateFrom"), "2026-01-04 (" + name + ")");
    }

    void daysText_data()
    {
        QTest::addColumn<QJsonObject>("header");
        QTest::addColumn<QString>("text");
        QTest::newRow("full days")
            << QJsonObject {{"diffdays", 3}, {"lv_half_day", "0"}} << "3 Day(s)";
        QTest::newRow("days as text") << QJsonObject {{"diffdays", "2"}} << "2 Day(s)";
        // The half-day flag wins over diffdays, so 0.5 does not appear in the text.
        QTest::newRow("first half")
            << QJsonObject {{"diffdays", 0.5}, {"lv_half_day", "1"}, {"lv_half_category", "1"}}
            << "Half Day (1st Half)";
        QTest::newRow("numbers count as text")
            << QJsonObject {{"lv_half_day", 1}, {"lv_half_category", 1}} << "Half Day (1st Half)";
        QTest::newRow("second half")
            << QJsonObject {{"lv_half_day", "1"}, {"lv_half_category", "2"}}
            << "Half Day (2nd Half)";
        // A half day without a category gets the same text as category 2.
        QTest::newRow("no category") << QJsonObject {{"lv_half_day", "1"}} << "Half Day (2nd Half)";
    }
    void daysText()
    {
        QFETCH(QJsonObject, header);
        QFETCH(QString, text);
        QCOMPARE(ELeaveDetail_View::daysText(header), text);
    }

    void remarkEnablesTheDecision()
    {
        fx->server.queueJson(reply({{"emp_name", "Ana"}}));
        auto *d = fx->open<ELeaveDetail_View>("ELeaveDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        QVERIFY(!d->decisionEnabled());
        d->approveButtonClickHandler(); // no remark: nothing to confirm
        QCOMPARE(d->state(), QStringLiteral("normal"));
        d->setTxtRemark("x");
        QVERIFY(d->decisionEnabled());
        d->setTxtRemark("");
        QVERIFY(!d->decisionEnabled());
        // A single space is enough: the remark is not trimmed before the check.
        d->setTxtRemark(" ");
        QVERIFY(d->decisionEnabled());
        // The click records the decision and words the question from it; sending waits for
        // confirmYesHandler().
        d->rejectButtonClickHandler();
        QCOMPARE(d->decision(), QStringLiteral("Reject"));
        QCOMPARE(d->confirm_detail(), QStringLiteral("Confirm Reject ?"));
    }

    void approvalCarbonCopy_data()
    {
        QTest::addColumn<QJsonValue>("cc");
        QTest::addColumn<QString>("sent");
        QTest::newRow("text") << QJsonValue("hr@example.com") << "hr@example.com";
        QTest::newRow("null") << QJsonValue() << "";
        // Undefined stands for a row without the key, as opposed to a key that holds null. Both
        // must send an empty approvalCC.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "";
    }
    void approvalCarbonCopy()
    {
        QFETCH(QJsonValue, cc);
        QFETCH(QString, sent);
        QJsonObject r = row();
        if (!cc.isUndefined())
            r.insert("approval_email_cc", cc);
        fx->server.queueJson(reply({}));
        auto *d = fx->open<ELeaveDetail_View>("ELeaveDetail_View", r);
        QVERIFY(SignedInFixture::settle(d));
        d->setTxtRemark("ok");
        d->approveButtonClickHandler();
        d->confirmYesHandler();
        // The load is the first request and the decision the second. No reply is queued for the
        // decision, because the test looks at the request alone.
        QVERIFY(fx->server.waitForCount(2));
        const auto req = fx->server.last();
        QCOMPARE(req.field("approvalCC"), sent);
        // The name is looked up apart from the value, so the empty field has to be in the request
        // and not left out.
        QVERIFY(req.names().contains("approvalEntry"));
        QCOMPARE(req.field("approvalEntry"), QString());
        QCOMPARE(req.field("approvalStatus"), QStringLiteral("Approve"));
    }

    void faultKeepsTheRemarkAndWaitsForTheUser()
    {
        // In order: the load succeeds, the first rejection fails, the second one goes through.
        fx->server.queueJson(reply({}));
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        fx->server.queueJson({{"code", 200}});
        auto *d = fx->open<ELeaveDetail_View>("ELeaveDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        d->setTxtRemark("Enjoy");
        d->rejectButtonClickHandler();
        d->confirmYesHandler();
        QVERIFY(SignedInFixture::settle(d));
        d->alertCloseHandler();
        QCOMPARE(d->state(), QStringLiteral("normal"));
        QCOMPARE(d->txtRemark(), QStringLiteral("Enjoy"));
        // Gives the event loop time to send a retry, should the screen start one by itself. The
        // count has to stay at two: the load and the failed rejection.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 2);
        // The remark is not set again, so the second request proves that the text kept after the
        // fault is also the text sent.
        d->rejectButtonClickHandler();
        d->confirmYesHandler();
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(fx->server.count(), 3);
        QCOMPARE(fx->server.last().field("approvalRemark"), QStringLiteral("Enjoy"));
        // A rejection that went through reads as a success too.
        QCOMPARE(d->alert_detail(), QStringLiteral("E-leave Approval Successful."));
        QVERIFY(d->alert_success());
    }

private:
    std::unique_ptr<SignedInFixture> fx;
};

// Runs on QCoreApplication, so nothing tested here may need a GUI application. The moc include has
// to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestELeaveDetail)
#include "tst_eleavedetail.moc"
