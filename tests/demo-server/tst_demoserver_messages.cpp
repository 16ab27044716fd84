// Messages and attendance over real HTTP: the broadcast list for a user and role, read
// marks kept per user across restarts, and clock-in verdicts.
#include "DemoServerFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Drives the message and attendance endpoints through call() and judges each answer by the code
// field in its JSON. Qt Test runs initTestCase() once to seed, then init() and cleanup() around
// each test, so every test gets its own start and stop of the server. The helpers fill in company
// 1 where a test names no other, and a test that changes something reads it back through a second
// request. restart() in the middle of a test separates what is stored from what the running server
// merely remembers.
class TestMessages : public QObject, public DemoServerFixture
{
    Q_OBJECT

    QJsonObject messages(const QString &userNo, const QString &roleNo, const QString &compId = "1")
    {
        return call("message/getMessageList",
                    {{"comp_id", compId}, {"user_no", userNo}, {"role_no", roleNo}});
    }

    QJsonArray rows(const QString &userNo, const QString &roleNo)
    {
        // A missing message_list gives an empty array, so a refused call looks the same as an
        // empty list here. Tests of refusals call messages() and read its code instead.
        return messages(userNo, roleNo).value("message_list").toArray();
    }

    QJsonObject markRead(const QString &userNo, const QJsonValue &msgId)
    {
        // The id comes straight from a row, where it is a JSON number, and goes back as text
        // because that is how the fields are sent.
        return call("message/updateRead",
                    {{"comp_id", "1"}, {"user_no", userNo}, {"msg_id", idText(msgId)}});
    }

    QJsonObject clockIn(const QString &code, const QString &compId = "1",
                        const QString &userNo = "2")
    {
        // With the defaults the clerk, user 2, does the recording. The company comes before the
        // user, so clockIn("42", "1", "1") is the manager clocking in the same student.
        return call("attendance/clockIn",
                    {{"comp_id", compId}, {"user_no", userNo}, {"customer_code", code}});
    }

    // Going through idText() makes the number 1 and the text "1" both count as read; the list
    // sends both forms.
    static bool isRead(const QJsonObject &row) { return idText(row.value("msg_read")) == "1"; }

    static QSet<QString> titles(const QJsonArray &rows)
    {
        // A set drops order and repeats, so only presence can be asked of it; order is checked on
        // the array.
        QSet<QString> out;
        for (const QJsonValue &v : rows)
            out << v["msg_title"].toString();
        return out;
    }

private slots:
    // If this fails, Qt Test runs none of the tests, so a failed seed shows up once with its
    // reason.
    void initTestCase()
    {
        QString error;
        QVERIFY2(seedOnce(&error), qPrintable(error));
    }
    void init() { QVERIFY(startFresh()); }
    // Runs after a failed check as well, so no server is left behind for the next test.
    void cleanup() { stop(); }

    void eachUserSeesTheirOwnAndTheirRolesMessages()
    {
        const QJsonArray manager = rows("1", "1");
        const QJsonArray clerk = rows("2", "2");
        const QSet<QString> forManager = titles(manager), forClerk = titles(clerk);
        // To everyone, to the role, to the user; never another role's or user's.
        for (const char *t :
             {"Public holiday: stores closed", "Credit limit review for trade debtors",
              "Well done on last month's sales"})
            QVERIFY2(forManager.contains(t), t);
        for (const char *t : {"Public holiday: stores closed", "New delivery schedule to Klang",
                              "Your leave balance"})
            QVERIFY2(forClerk.contains(t), t);
        // The list must also leave things out: without these checks, a server that sent everybody
        // everything would pass.
        QVERIFY(!forManager.contains("Your leave balance") &&
                !forManager.contains("New delivery schedule to Klang"));
        QVERIFY(!forClerk.contains("Well done on last month's sales") &&
                !forClerk.contains("Credit limit review for trade debtors"));
        QVERIFY(!forManager.contains("Tyre inspection due")); // the other company's

        QSet<QString> levels;
        // No single row can show all the forms, so each flag remembers whether some row had it,
        // and they are checked together after the loop.
        bool numberLevel = false, readText = false, readNumber = false, unread = false;
        // The anchors demand the full form, such as 2026-01-05 08:00:00. With fixed widths and the
        // year first, comparing the texts below also compares the times.
        static const QRegularExpression stamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$");
        for (const QJsonValue &v : manager) {
            const QJsonObject r = v.toObject();
            // Kept as text, so a level sent as 2 and one sent as "2" become one entry; numberLevel
            // records the form separately.
            levels << idText(r["msg_important"]);
            numberLevel = numberLevel || r["msg_important"].isDouble();
            readText = readText || (isRead(r) && r["msg_read"].isString());
            readNumber = readNumber || (isRead(r) && r["msg_read"].isDouble());
            unread = unread || !isRead(r);
            QVERIFY(r["msg_id"].isDouble());
            for (const char *f : {"msg_sender_name", "msg_title", "msg_message"})
                QVERIFY2(!r[f].toString().isEmpty(), f);
            QVERIFY(stamp.match(r["msg_startdate"].toString()).hasMatch());
            QVERIFY(stamp.match(r["msg_enddate"].toString()).hasMatch());
            // toInt() gives 0 for text, which would pass the range check, so the type is asked
            // first.
            QVERIFY(r["msg_day_count"].isDouble() && r["msg_day_count"].toInt() >= 0);
        }
        // Every level, one outside them, one sent as a number; read both ways, and unread.
        QVERIFY(levels.contains({"1", "2", "3", "4"}));
        QVERIFY(numberLevel && readText && readNumber && unread);
        // Newest first.
        for (qsizetype i = 1; i < manager.size(); ++i)
            QVERIFY(manager[i - 1]["msg_startdate"].toString() >=
                    manager[i]["msg_startdate"].toString());
    }

    void theRoleMustBeTheUsers()
    {
        QCOMPARE(messages("1", "2").value("code").toInt(), 403); // not the manager's role
        QCOMPARE(messages("2", "2", "2").value("code").toInt(), 403); // no member there
        QCOMPARE(messages("99", "1").value("code").toInt(), 403);
        // The manager belongs to company 2 as well, so the refusal of the clerk there is about
        // membership and not about the company.
        QCOMPARE(messages("1", "1", "2").value("code").toInt(), 200);
        // A role that is no number is a malformed request, answered 400 before any question of
        // rights.
        QCOMPARE(messages("1", "x").value("code").toInt(), 400);
    }

    void readMarksArePerUserAndSurviveARestart()
    {
        const QJsonObject holiday =
            findBy(rows("1", "1"), "msg_title", "Public holiday: stores closed");
        // It must start unread, or the checks after marking would prove nothing.
        QVERIFY(!isRead(holiday));
        const QJsonValue id = holiday["msg_id"];
        QCOMPARE(markRead("1", id).value("code").toInt(), 200);
        QCOMPARE(markRead("1", id).value("code").toInt(), 200); // again: no harm
        QVERIFY(isRead(findBy(rows("1", "1"), "msg_id", idText(id))));
        QVERIFY(!isRead(findBy(rows("2", "2"), "msg_id", idText(id)))); // the clerk's own mark

        QVERIFY(restart());
        QVERIFY(isRead(findBy(rows("1", "1"), "msg_id", idText(id))));
        QVERIFY(!isRead(findBy(rows("2", "2"), "msg_id", idText(id))));

        // Only a message the user may see can be marked.
        const QJsonObject clerkOnly = findBy(rows("2", "2"), "msg_title", "Your leave balance");
        // The same answer as for an id that does not exist, so the reply does not tell the manager
        // that the clerk has such a message.
        QCOMPARE(markRead("1", clerkOnly["msg_id"]).value("code").toInt(), 404);
        QVERIFY(!isRead(findBy(rows("2", "2"), "msg_title", "Your leave balance")));
        QCOMPARE(markRead("1", 999999).value("code").toInt(), 404);
        // Here the user is refused, though the message id is a real one.
        QCOMPARE(markRead("7", id).value("code").toInt(), 403);
    }

    void clockInVerdicts()
    {
        // Recorded, with the student's name; the number as the app sends it (leading
        // zeros gone).
        const QJsonObject first = clockIn("42");
        QCOMPARE(first.value("code").toInt(), 200);
        QCOMPARE(first.value("customer_display_name").toString(),
                 QStringLiteral("Nur Aisyah binti Kamal"));
        QVERIFY(first.value("message").toString().startsWith("Clocked in at "));

        // Twice the same day, by anyone: already, with the first time.
        const QJsonObject again = clockIn("42", "1", "1");
        QCOMPARE(again.value("code").toInt(), 409);
        QVERIFY(again.value("message").toString().startsWith("Already clocked in today"));
        // "Clocked in at " is 14 characters long, so mid(14, 5) cuts the time out: "Clocked in at
        // 08:05" gives "08:05".
        QVERIFY(again.value("message").toString().contains(
            first.value("message").toString().mid(14, 5)));
        QVERIFY(restart());
        QCOMPARE(clockIn("42").value("code").toInt(), 409);

        // Yesterday's clock-in does not count today.
        QVERIFY(server->database()
                    .run("INSERT INTO attendance (comp_id, customer_code, clock_date, clock_time,"
                         " user_no) VALUES (1, 1001, ?, '08:00', 2)",
                         {today().addDays(-1).toString(Qt::ISODate)})
                    .isActive());
        // The inserted row is for the same student one day earlier; a lookup that ignored the date
        // would answer 409.
        QCOMPARE(clockIn("1001").value("code").toInt(), 200);
        // The largest number a 32-bit field carries.
        QCOMPARE(clockIn("2147483000").value("code").toInt(), 200);

        // Unknown students: not there, what a wrapped or blank field gives, another
        // company's.
        for (const QString &code :
             {QString("7777"), QString("0"), QString("-5"), QString("5001")}) {
            const QJsonObject unknown = clockIn(code);
            QCOMPARE(unknown.value("code").toInt(), 404);
            QCOMPARE(unknown.value("message").toString(), QStringLiteral("Unknown student."));
        }
        // The number refused as unknown in company 1 is accepted in company 2, so students are
        // looked up within their company.
        QCOMPARE(clockIn("5001", "2", "1").value("code").toInt(), 200);
        QCOMPARE(clockIn("1002", "2", "2").value("code").toInt(), 403); // the clerk is not in 2
        // The trailing space is not trimmed away but makes the number malformed. "0" and "-5"
        // above are well-formed numbers and get 404.
        QCOMPARE(clockIn("1002 ").value("code").toInt(), 400);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_demoserver_messages.moc"
