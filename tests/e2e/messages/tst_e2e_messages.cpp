/*
 * Walks the message list and the clock-in screen by calling their handlers, on the signed-in stack
 * that the base class sets up. The slots share one server process and the data it keeps: one marks
 * a message read, one clocks in student 01001 and one clocks in 01002, so neither clock-in uses up
 * the other's student. A slot goes back to the bottom of the stack and opens its screen from the
 * menu. Replies arrive through the event loop, so checks on them wait until the screen has settled
 * or its overlay is gone.
 */
#include "ClockIn_View.h"
#include "DemoServerProcess.h"
#include "MenuScreens.h"
#include "MessageList_View.h"
#include "MessageScreens.h"
#include "Navigator.h"
#include "SignedInDemo.h"
#include "TestEnvironment.h"

#include <QTest>

// Signed in as the seeded manager against the real demo server: a message is read through
// the real list and stays read when the list is fetched again, and a student is clocked in
// twice (recorded, then already clocked in today).
class TestE2eMessages : public SignedInDemo
{
    Q_OBJECT

public:
    TestE2eMessages()
        : SignedInDemo(MessageScreens::registerAll)
    { }

    // Gives null when the menu entry does not open, another screen is on top or the list does not
    // settle in time. It pops the stack first, so a list pointer from an earlier call must not be
    // used afterwards.
    MessageList_View *openMessages()
    {
        nav->popToBottom();
        if (!server.openMenu(*nav, QStringLiteral("Broadcast Messages")))
            return nullptr;
        auto *list = qobject_cast<MessageList_View *>(nav->top());
        if (!list || !DemoServerProcess::settle(list))
            return nullptr;
        return list;
    }

    // Finds a message again by its title, as its row may differ after a new fetch. The first exact
    // match counts; -1 means none.
    static int rowOf(MessageList_View *list, const QString &title)
    {
        for (int i = 0; i < list->rows()->count(); ++i) {
            if (list->rows()->value(i, "msg_title").toString() == title)
                return i;
        }
        return -1;
    }

private slots:
    void readAMessage()
    {
        MessageList_View *list = openMessages();
        QVERIFY(list);
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QVERIFY(list->rows()->count() > 3);
        int unread = -1;
        // The second condition ends the loop at the first unread row.
        for (int i = 0; i < list->rows()->count() && unread < 0; ++i) {
            if (!list->rows()->value(i, "read").toBool())
                unread = i;
        }
        QVERIFY2(unread >= 0, "the manager has no unread message");
        // Taken before the click, to check the opened message and to find its row again later.
        const QString title = list->rows()->value(unread, "msg_title").toString();
        list->listClickHandler(unread);
        QCOMPARE(list->state(), QStringLiteral("reading"));
        QCOMPARE(list->msg_title(), title);
        QCOMPARE(list->msg_startdate().size(), 10);
        QVERIFY(list->rows()->value(unread, "read").toBool());

        // The server keeps the mark: the list made anew shows the message read.
        QTest::qWait(300);
        list = openMessages();
        QVERIFY(list);
        const int again = rowOf(list, title);
        QVERIFY(again >= 0);
        QVERIFY2(list->rows()->value(again, "read").toBool(),
                 qPrintable(title + " is unread again"));
    }

    void clockInTwice()
    {
        nav->popToBottom();
        QVERIFY2(server.openMenu(*nav, QStringLiteral("Student Clock-In")),
                 qPrintable(server.errorText()));
        auto *clock = qobject_cast<ClockIn_View *>(nav->top());
        QVERIFY(clock);
        // False when the overlay is still up after kWaitMs, so a missing reply fails at the call
        // and not at a later text check.
        const auto clockIn = [clock](const QString &typed) {
            clock->setTxtStudentID(typed);
            clock->clockInButtonClickHandler();
            return QTest::qWaitFor([clock] { return !clock->loadingOverlay(); },
                                   DemoServerProcess::kWaitMs);
        };
        // The line end stays in the status text, yet the student is found.
        QVERIFY(clockIn(QStringLiteral("01001\n")));
        QCOMPARE(clock->verdict(), QStringLiteral("Accepted"));
        QVERIFY2(clock->statusMessage().startsWith(
                     QStringLiteral("01001\n - Muhammad Haziq bin Roslan - ")),
                 qPrintable(clock->statusMessage()));
        QCOMPARE(clock->txtStudentID(), QString());

        // Without its leading zero the number still meets the entry just made for 01001.
        QVERIFY(clockIn(QStringLiteral("1001")));
        QCOMPARE(clock->verdict(), QStringLiteral("Refused"));
        QVERIFY2(
            clock->statusMessage().startsWith(QStringLiteral("1001 - Already clocked in today")),
            qPrintable(clock->statusMessage()));

        QVERIFY(clockIn(QStringLiteral("424242")));
        QCOMPARE(clock->statusMessage(), QStringLiteral("424242 - Unknown student."));
    }

    // The list seen before shows at once from what was kept, then as the server has it;
    // offline the clock-in says so and records nothing.
    void keptListAndOfflineClockIn()
    {
        MessageList_View *list = openMessages();
        QVERIFY(list);
        const int rows = list->rows()->count();
        QVERIFY(rows > 3);
        const QString first = list->rows()->value(0, "msg_title").toString();
        nav->popToBottom();
        QVERIFY(server.openMenu(*nav, QStringLiteral("Broadcast Messages")));
        list = qobject_cast<MessageList_View *>(nav->top());
        QVERIFY(list);
        // These checks must come before settle(): after it the cache line is empty and the rows
        // are the server's.
        QCOMPARE(list->rows()->count(), rows);
        QCOMPARE(list->rows()->value(0, "msg_title").toString(), first);
        QVERIFY2(list->cache_line().startsWith(QStringLiteral("As of ")),
                 qPrintable(list->cache_line()));
        QVERIFY(DemoServerProcess::settle(list));
        QCOMPARE(list->cache_line(), QString());
        QCOMPARE(list->rows()->count(), rows);

        nav->popToBottom();
        QVERIFY(server.openMenu(*nav, QStringLiteral("Student Clock-In")));
        auto *clock = qobject_cast<ClockIn_View *>(nav->top());
        QVERIFY(clock);
        env->reachability.setOffline(true);
        clock->setTxtStudentID(QStringLiteral("01002"));
        clock->clockInButtonClickHandler();
        QCOMPARE(clock->state(), QStringLiteral("alert"));
        QCOMPARE(clock->alert_detail(), StateHolder::offlineActionText());
        QVERIFY(!clock->loadingOverlay());
        clock->alertCloseHandler();
        env->reachability.setOffline(false);
        // Nothing was kept to go out later: once online the student is still to clock in.
        QTest::qWait(200);
        clock->setTxtStudentID(QStringLiteral("01002"));
        clock->clockInButtonClickHandler();
        QVERIFY(QTest::qWaitFor([clock] { return !clock->loadingOverlay(); },
                                DemoServerProcess::kWaitMs));
        // Had the offline attempt been recorded, this one would be refused as already clocked in
        // today.
        QCOMPARE(clock->verdict(), QStringLiteral("Accepted"));
    }
};

QTEST_GUILESS_MAIN(TestE2eMessages)
#include "tst_e2e_messages.moc"
