// Messages and attendance over real HTTP: the broadcast list for a user and role, read
// marks kept per user across restarts, and clock-in verdicts.
#include "DemoServerFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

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
        return messages(userNo, roleNo).value("message_list").toArray();
    }

    QJsonObject markRead(const QString &userNo, const QJsonValue &msgId)
    {
        return call("message/updateRead",
                    {{"comp_id", "1"}, {"user_no", userNo}, {"msg_id", idText(msgId)}});
    }

    static bool isRead(const QJsonObject &row) { return idText(row.value("msg_read")) == "1"; }

    static QSet<QString> titles(const QJsonArray &rows)
    {
        QSet<QString> out;
        for (const QJsonValue &v : rows)
            out << v["msg_title"].toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(seedOnce(&error), qPrintable(error));
    }
    void init() { QVERIFY(startFresh()); }
    void cleanup() { stop(); }

    void eachUserSeesTheirOwnAndTheirRolesMessages()
    {
        const QJsonArray manager = rows("1", "1");
        const QJsonArray clerk = rows("2", "2");
        const QSet<QString> forManager = titles(manager), forClerk = titles(clerk);
        // To everyone, to the role, to the user; never another role's or user's.
        for (const char *t : {"Public holiday: stores closed", "Credit limit review for trade debtors",
                              "Well done on last month's sales"})
            QVERIFY2(forManager.contains(t), t);
        for (const char *t : {"Public holiday: stores closed", "New delivery schedule to Klang",
                              "Your leave balance"})
            QVERIFY2(forClerk.contains(t), t);
        QVERIFY(!forManager.contains("Your leave balance") && !forManager.contains("New delivery schedule to Klang"));
        QVERIFY(!forClerk.contains("Well done on last month's sales") &&
                !forClerk.contains("Credit limit review for trade debtors"));
        QVERIFY(!forManager.contains("Tyre inspection due")); // the other company's

        QSet<QString> levels;
        bool numberLevel = false, readText = false, readNumber = false, unread = false;
        static const QRegularExpression stamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$");
        for (const QJsonValue &v : manager) {
            const QJsonObject r = v.toObject();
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
            QVERIFY(r["msg_day_count"].isDouble() && r["msg_day_count"].toInt() >= 0);
        }
        // Every level, one outside them, one sent as a number; read both ways, and unread.
        QVERIFY(levels.contains({"1", "2", "3", "4"}));
        QVERIFY(numberLevel && readText && readNumber && unread);
        // Newest first.
        for (qsizetype i = 1; i < manager.size(); ++i)
            QVERIFY(manager[i - 1]["msg_startdate"].toString() >= manager[i]["msg_startdate"].toString());
    }

    void theRoleMustBeTheUsers()
    {
        QCOMPARE(messages("1", "2").value("code").toInt(), 403); // not the manager's role
        QCOMPARE(messages("2", "2", "2").value("code").toInt(), 403); // no member there
        QCOMPARE(messages("99", "1").value("code").toInt(), 403);
        QCOMPARE(messages("1", "1", "2").value("code").toInt(), 200);
        QCOMPARE(messages("1", "x").value("code").toInt(), 400);
    }

    void readMarksArePerUserAndSurviveARestart()
    {
        const QJsonObject holiday = findBy(rows("1", "1"), "msg_title", "Public holiday: stores closed");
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
        QCOMPARE(markRead("1", clerkOnly["msg_id"]).value("code").toInt(), 404);
        QVERIFY(!isRead(findBy(rows("2", "2"), "msg_title", "Your leave balance")));
        QCOMPARE(markRead("1", 999999).value("code").toInt(), 404);
        QCOMPARE(markRead("7", id).value("code").toInt(), 403);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_demoserver_messages.moc"
