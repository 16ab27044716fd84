#include "ApprovalScreens.h"
#include "ELeaveList_View.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "MessageList_View.h"
#include "MessageScreens.h"
#include "ModelLocator.h"
#include "PlatformDoubles.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "WFList_View.h"
#include "WaitingCounts.h"
#include "cls_LocalStore.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Json = QJsonObject;

namespace {

constexpr qint64 kMinute = 60 * 1000;

Json record(const QJsonValue &no, const QJsonValue &parent, const QString &name,
            const QString &type = {})
{
    Json r {{"tmm_no", no}, {"tmm_parent", parent}, {"tmm_name", name}};
    if (!type.isEmpty())
        r.insert("tmm_type", type);
    return r;
}

// A folder holding two approval lists and a folder with the messages; a stock enquiry
// (nothing counted) and an empty folder at the top. No master workflow leaf.
QJsonArray sampleMenu()
{
    return {
        record(1, "root", "Approvals"),
        record(11, 1, "Workflow", "workflow"),
        record(12, 1, "Leave", "eleave"),
        record(13, 1, "Inbox"),
        record(131, 13, "Messages", "broadcast_message"),
        record(3, "root", "Stock", "stock_balance_enquiry"),
        record(4, "root", "Empty"),
    };
}

QJsonArray rows(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(Json {{"doc_title", QString("D%1").arg(i)}, {"emp_name", "E"}});
    return out;
}

QString at(const ListScreen::Setup &s)
{
    return QStringLiteral("/revezezazid/") + s.path;
}

const QString kWf = at(WFList_View::listSetup());
const QString kEl = at(ELeaveList_View::listSetup());
const QString kMsg = at(MessageList_View::listSetup());

} // namespace

class TestWaitingCounts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SignedInFixture> fx;
    std::unique_ptr<RecordingNotifier> notifier;
    std::unique_ptr<WaitingCounts> counts;

    ShareData *share() const { return ModelLocator::instance()->shareData(); }
    MainMenu_view *menu() const { return qobject_cast<MainMenu_view *>(fx->nav.top()); }
    int sentTo(const QString &path) const { return int(fx->server.requestsFor(path).size()); }

    void answer(int wf, int el, const QJsonArray &messages = {})
    {
        fx->server.queueJsonFor(kWf, Json {{"code", 200}, {"wf_list", rows(wf)}});
        fx->server.queueJsonFor(kEl, Json {{"code", 200}, {"el_list", rows(el)}});
        fx->server.queueJsonFor(kMsg, Json {{"code", 200}, {"message_list", messages}});
    }
    // Lets whatever was sent arrive; for checks that nothing more went out.
    void settleNetwork() { QTest::qWait(150); }
    // Time passes on the clock, and the timer's wake-up looks.
    void pass(qint64 ms)
    {
        fx->env.clock.advance(ms);
        counts->tick();
    }
    int waitingOfRow(const QString &name) const
    {
        const QJsonArray level = menu()->level();
        for (int i = 0; i < level.size(); ++i) {
            if (level.at(i).toObject().value("tmm_name").toString() == name)
                return menu()->rows()->value(i, "waiting").toInt();
        }
        return -2;
    }
    void openMenuAndCount(int wf, int el, const QJsonArray &messages = {}, bool answered = true)
    {
        answer(wf, el, messages);
        const int before = fx->server.count();
        fx->nav.push("MainMenu_view");
        QVERIFY(fx->server.waitForCount(before + 3));
        if (answered)
            QTRY_VERIFY(!counts->isAsking());
    }
    // Time passes and the lists due are asked; back once their answers are in.
    void round(qint64 ms, int expected)
    {
        pass(ms);
        QVERIFY(fx->server.waitForCount(expected));
        QTRY_VERIFY(!counts->isAsking());
    }

private slots:
    void init()
    {
        fx = std::make_unique<SignedInFixture>(
            [](Navigator &nav) {
                MenuScreens::registerAll(nav);
                ApprovalScreens::registerAll(nav);
                MessageScreens::registerAll(nav);
            },
            QString());
        fx->addProfile("Head office", "CU1");
        share()->setCust_id("CU1");
        share()->setComp_name("Head Office Ltd");
        share()->setMenu(sampleMenu());
        notifier = std::make_unique<RecordingNotifier>(false);
        counts = std::make_unique<WaitingCounts>(notifier.get());
        ApprovalScreens::registerCounts(*counts);
        MessageScreens::registerCounts(*counts);
        WaitingCounts::setCurrent(counts.get());
    }

    void cleanup()
    {
        WaitingCounts::setCurrent(nullptr);
        fx.reset();
        counts.reset();
        notifier.reset();
    }

    // The count goes out as the very request of the list screen, with its fields in order.
    void sameRequestAsTheListScreens()
    {
        openMenuAndCount(3, 1);
        const QList<ScriptedServer::Request> sent = fx->server.requests();
        for (const QString &screen : {"WFList_View", "ELeaveList_View", "MessageList_View"}) {
            const int before = fx->server.count();
            fx->nav.push(screen);
            QVERIFY(fx->server.waitForCount(before + 1));
            const ScriptedServer::Request own = fx->server.last();
            bool found = false;
            for (const ScriptedServer::Request &r : sent)
                found = found || (r.path == own.path && r.fields == own.fields);
            QVERIFY2(found, qPrintable(own.path));
            QCOMPARE(own.names(), QStringList({"comp_id", "user_no", "role_no", "app_secret"}));
            fx->nav.pop();
        }
        // No leaf of the menu opens the master workflow: it is never asked.
        QCOMPARE(sentTo(at(WFList_View::listSetup()).replace("workflow/", "masterWorkflow/")), 0);
    }

    void countsOnRowsAndFolders()
    {
        // Messages: the text "1" and the number 1 are read; two are not.
        openMenuAndCount(3, 1,
                         {Json {{"msg_read", "1"}}, Json {{"msg_read", 1}}, Json {{"msg_read", 0}},
                          Json {{"msg_title", "no mark"}}});
        QCOMPARE(counts->count("workflow"), 3);
        QCOMPARE(counts->count("eleave"), 1);
        QCOMPARE(counts->count("broadcast_message"), 2);
        QCOMPARE(counts->count("master_workflow"), -1);
        // A folder sums what lies beneath it, through its folders; nothing counted is -1.
        QTRY_COMPARE(waitingOfRow("Approvals"), 6);
        QCOMPARE(waitingOfRow("Stock"), -1);
        QCOMPARE(waitingOfRow("Empty"), -1);
        QCOMPARE(menu()->rows()->value(0, "waiting_text").toString(), QString("6 waiting"));
        menu()->menuListClickHandler(0);
        QCOMPARE(waitingOfRow("Workflow"), 3);
        QCOMPARE(waitingOfRow("Leave"), 1);
        QCOMPARE(waitingOfRow("Inbox"), 2);
        QCOMPARE(waitingOfRow("Back"), -1);

        // A fault: that count cannot be had and shows nothing; a reply other than 200 says
        // there is nothing to list. The folder sums what is known.
        fx->server.queueFaultFor(kWf, ScriptedServer::Fault::HttpError);
        fx->server.queueJsonFor(kEl, Json {{"code", 404}});
        fx->server.queueJsonFor(kMsg, Json {{"code", 200}, {"message_list", QJsonArray()}});
        const int before = fx->server.count();
        pass(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        QVERIFY(fx->server.waitForCount(before + 3));
        QTRY_COMPARE(counts->count("workflow"), -1);
        QTRY_COMPARE(counts->count("eleave"), 0);
        QTRY_COMPARE(waitingOfRow("Workflow"), -1);
        QCOMPARE(menu()->rows()->value(0, "waiting_text").toString(), QString());
        QCOMPARE(MainMenu_view::waitingText(0), QString());
        QCOMPARE(MainMenu_view::waitingText(1), QString("1 waiting"));
    }

    // At most once per list in five minutes (and the jitter), whatever shows the menu.
    void politeTiming()
    {
        openMenuAndCount(1, 1);
        QCOMPARE(fx->server.count(), 3);
        // The menu shown again, the app in front again: nothing is due.
        fx->nav.push("MainMenu_view");
        counts->setApplicationState(Qt::ApplicationInactive);
        counts->setApplicationState(Qt::ApplicationActive);
        pass(WaitingCounts::kIntervalMs - 1);
        settleNetwork();
        QCOMPARE(fx->server.count(), 3);
        // Past the interval and its largest jitter: each list once more.
        answer(2, 1);
        pass(WaitingCounts::kJitterMs + 1);
        QVERIFY(fx->server.waitForCount(6));
        settleNetwork();
        QCOMPARE(sentTo(kWf), 2);
        QCOMPARE(sentTo(kEl), 2);
        QCOMPARE(sentTo(kMsg), 2);
        QTRY_COMPARE(counts->count("workflow"), 2);
    }

    void backOffTable_data()
    {
        QTest::addColumn<int>("faults");
        QTest::addColumn<qint64>("minutes");
        QTest::newRow("none") << 0 << qint64(0);
        QTest::newRow("one") << 1 << qint64(5);
        QTest::newRow("two") << 2 << qint64(10);
        QTest::newRow("three") << 3 << qint64(20);
        QTest::newRow("four") << 4 << qint64(40);
        QTest::newRow("five") << 5 << qint64(60);
        QTest::newRow("many") << 40 << qint64(60);
    }
    void backOffTable()
    {
        QFETCH(int, faults);
        QFETCH(qint64, minutes);
        QCOMPARE(WaitingCounts::backOffMs(faults), minutes * kMinute);
    }

    // Faults in a row hold a list back for 5, 10 and 20 minutes; a success starts afresh.
    void backOffAfterFaults()
    {
        fx->server.queueFaultFor(kWf, ScriptedServer::Fault::HttpError);
        openMenuAndCount(0, 0);
        fx->server.clearQueue();
        QCOMPARE(counts->count("workflow"), -1);
        for (const qint64 wait : {5 * kMinute, 10 * kMinute, 20 * kMinute}) {
            const int sent = sentTo(kWf);
            pass(wait - 1);
            settleNetwork();
            QCOMPARE(sentTo(kWf), sent);
            fx->server.queueFaultFor(kWf, ScriptedServer::Fault::NotJson);
            round(WaitingCounts::kJitterMs + 1, fx->server.count() + 1);
            QCOMPARE(sentTo(kWf), sent + 1);
        }
        // After the third fault, 40 minutes; then a success brings back the five.
        fx->server.queueJsonFor(kWf, Json {{"code", 200}, {"wf_list", rows(4)}});
        pass(40 * kMinute + WaitingCounts::kJitterMs);
        QTRY_COMPARE(counts->count("workflow"), 4);
        const int sent = sentTo(kWf);
        pass(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        QTRY_COMPARE(sentTo(kWf), sent + 1);
    }

    // A list still out is not asked again, however long it takes.
    void neverTwoAtOnce()
    {
        fx->server.queueFaultFor(kWf, ScriptedServer::Fault::Silence);
        openMenuAndCount(0, 0, {}, false);
        QTRY_VERIFY(counts->count("eleave") == 0 && counts->count("broadcast_message") == 0);
        QCOMPARE(sentTo(kWf), 1);
        pass(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        fx->nav.push("MainMenu_view");
        QTRY_COMPARE(sentTo(kEl), 2);
        settleNetwork();
        QCOMPARE(sentTo(kWf), 1);
    }

    // In the background nothing is asked unless a notification can be shown; coming back to
    // the foreground asks what is due at once. A count that grows meanwhile is notified.
    void foregroundBackgroundAndNotifications()
    {
        openMenuAndCount(2, 0);
        counts->setApplicationState(Qt::ApplicationInactive);
        pass(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        settleNetwork();
        QCOMPARE(fx->server.count(), 3);

        answer(2, 0);
        counts->setApplicationState(Qt::ApplicationActive);
        QVERIFY(fx->server.waitForCount(6));
        QTRY_VERIFY(!counts->isAsking());
        QCOMPARE(notifier->shown.size(), 0);

        // Notifications answer: the background asks, and growth is told, once per list.
        notifier->setAvailable(true);
        counts->setApplicationState(Qt::ApplicationSuspended);
        answer(5, 1);
        round(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs, 9);
        // Workflow grew from 2 to 5, e-leave from none to one; the messages stayed at none.
        QCOMPARE(notifier->shown.size(), 2);
        QHash<QString, RecordingNotifier::Shown> byKey;
        for (const RecordingNotifier::Shown &n : std::as_const(notifier->shown))
            byKey.insert(n.key, n);
        QCOMPARE(byKey.value("workflow").title, QString("Head Office Ltd"));
        QCOMPARE(byKey.value("workflow").body, QString("5 documents wait for your approval"));
        QCOMPARE(byKey.value("eleave").body,
                 QString("1 leave application waits for your approval"));

        // Nothing waits any more: the notification goes. Same count: nothing new is told.
        fx->server.queueJsonFor(kWf, Json {{"code", 200}, {"wf_list", QJsonArray()}});
        fx->server.queueJsonFor(kEl, Json {{"code", 200}, {"el_list", rows(1)}});
        fx->server.queueJsonFor(kMsg, Json {{"code", 200}, {"message_list", QJsonArray()}});
        notifier->withdrawn.clear();
        round(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs, 12);
        QVERIFY(notifier->withdrawn.contains("workflow"));
        QVERIFY(!notifier->withdrawn.contains("eleave"));
        QCOMPARE(notifier->shown.size(), 2);
    }

    void nothingWhileSignedOut()
    {
        openMenuAndCount(2, 0);
        fx->nav.popToBottom();
        share()->initialize();
        QCOMPARE(counts->count("workflow"), -1);
        pass(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        counts->menuShown();
        counts->setApplicationState(Qt::ApplicationInactive);
        counts->setApplicationState(Qt::ApplicationActive);
        settleNetwork();
        QCOMPARE(fx->server.count(), 3);
    }

    // "Check for new items" off: kept in the profile, the counts go, and the app sends
    // just the screens' own requests.
    void switchOffKeptPerProfile()
    {
        // A profile written before the switch existed: on.
        QVERIFY(cls_LocalStore().readCheckNewItems("CU1", fx->server.address()));
        openMenuAndCount(2, 0);
        QVERIFY(menu()->countsOffered());
        QVERIFY(menu()->checkNewItems());
        QSignalSpy changed(menu(), &MainMenu_view::checkNewItemsChanged);
        menu()->setCheckNewItems(false);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!cls_LocalStore().readCheckNewItems("CU1", fx->server.address()));
        QCOMPARE(counts->count("workflow"), -1);
        QCOMPARE(waitingOfRow("Approvals"), -1);
        // Switched on again at once: asked no sooner than it would have been.
        menu()->setCheckNewItems(true);
        settleNetwork();
        QCOMPARE(fx->server.count(), 3);
        menu()->setCheckNewItems(false);

        const int before = fx->server.count();
        fx->nav.push("MainMenu_view");
        pass(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        fx->server.queueJsonFor(kWf, Json {{"code", 200}, {"wf_list", rows(1)}});
        fx->nav.push("WFList_View");
        QVERIFY(fx->server.waitForCount(before + 1));
        settleNetwork();
        QCOMPARE(fx->server.count(), before + 1);
        QCOMPARE(fx->server.last().path, kWf);

        // Signed in again, the profile's choice holds; another profile's is its own.
        fx->nav.popToBottom();
        share()->initialize();
        share()->setServer(fx->server.address());
        share()->setCust_id("CU1");
        share()->setComp_id("C1");
        share()->setMenu(sampleMenu());
        QVERIFY(!counts->enabled());
        share()->setCust_id("CU2");
        QVERIFY(counts->enabled());
    }

    // A list screen's own reply is the list's count: back on the menu after an approval or
    // after reading a message, the count is what the screen last saw, with no request more.
    void listScreensKeepTheCountsFresh()
    {
        openMenuAndCount(3, 0, {Json {{"msg_id", 1}, {"msg_read", 0}}, Json {{"msg_id", 2}}});
        QCOMPARE(counts->count("broadcast_message"), 2);
        fx->server.queueJsonFor(kWf, Json {{"code", 200}, {"wf_list", rows(2)}});
        fx->nav.push("WFList_View");
        QTRY_COMPARE(counts->count("workflow"), 2);
        fx->nav.pop();
        QCOMPARE(waitingOfRow("Approvals"), 4);

        fx->server.queueJsonFor(
            kMsg,
            Json {{"code", 200},
                  {"message_list", QJsonArray {Json {{"msg_id", 1}}, Json {{"msg_id", 2}}}}});
        fx->nav.push("MessageList_View");
        auto *messages = qobject_cast<MessageList_View *>(fx->nav.top());
        QVERIFY2(messages, qPrintable(fx->nav.topName()));
        QVERIFY(SignedInFixture::settle(messages));
        QTRY_COMPARE(messages->rows()->count(), 2);
        messages->listClickHandler(0);
        QCOMPARE(counts->count("broadcast_message"), 1);
        QVERIFY(fx->server.waitForCount(6)); // the two lists and the read mark
        settleNetwork();
        QCOMPARE(fx->server.count(), 6);
        fx->nav.pop();
        QCOMPARE(waitingOfRow("Approvals"), 3);
        // Fetched by the screens just now: not asked again before the interval.
        pass(WaitingCounts::kIntervalMs - 1);
        settleNetwork();
        QCOMPARE(fx->server.count(), 6);
    }

    // A notification's activation opens its list over the main menu, whatever was on top;
    // back from it, the menu shows the leaf's level under its folder's title.
    void activationOpensTheList()
    {
        openMenuAndCount(1, 1);
        QSignalSpy asked(counts.get(), &WaitingCounts::openRequested);
        connect(counts.get(), &WaitingCounts::openRequested, this,
                [this](const QString &type) { MainMenu_view::openList(fx->nav, type); });
        fx->server.queueJsonFor(kEl, Json {{"code", 200}, {"el_list", rows(1)}});
        fx->nav.push("ELeaveList_View");
        QVERIFY(fx->server.waitForCount(4));
        fx->nav.push("StubDetail_View");
        const int before = fx->server.count();
        fx->server.queueJsonFor(kWf, Json {{"code", 200}, {"wf_list", rows(1)}});
        notifier->activate("workflow");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(fx->nav.topName(), QString("WFList_View"));
        QCOMPARE(fx->nav.depth(), 2);
        // Only the list's own request: the screens dropped on the way were not made again.
        QVERIFY(fx->server.waitForCount(before + 1));
        settleNetwork();
        QCOMPARE(fx->server.count(), before + 1);
        fx->nav.pop();
        QCOMPARE(menu()->title(), QString("Approvals"));
        QVERIFY(menu()->level().at(1).toObject().value("tmm_name") == "Workflow");

        // An unknown key, or a list the menu does not offer, opens nothing.
        notifier->activate("nonsense");
        QCOMPARE(asked.size(), 1);
        QVERIFY(!MainMenu_view::openList(fx->nav, "master_workflow"));
        QCOMPARE(fx->nav.topName(), QString("MainMenu_view"));
    }
};

QTEST_GUILESS_MAIN(TestWaitingCounts)
#include "tst_waitingcounts.moc"
