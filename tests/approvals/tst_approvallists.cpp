/*
 * Checks the workflow, master workflow and leave lists against a scripted server: what they
 * request, how a reply becomes rows or an alert, and how taps, search, refresh and the back key
 * behave. kinds() is the table behind the _data functions, which turn it into Qt Test rows, so one
 * body runs once per screen. init() builds a new signed-in fixture for each run, and the bodies
 * rely on that when they compare absolute request counts. A body that needs a certain reply queues
 * it before the call that sends the request, because replies are handed out in the order they were
 * queued.
 */
#include "ApprovalScreens.h"
#include "ListScreen.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QJsonArray>

// The three list screens share one logic; every case runs for each of them.
class TestListScreens : public QObject
{
    Q_OBJECT

    struct Kind
    {
        // Used three ways: as the test row's tag, as the name to open, and as the name expected on
        // top of the navigation stack.
        const char *screen;
        const char *path;
        // Key of the rows array in the reply. Bodies also compare it with "wf_list" to tell the
        // two workflow lists from the leave list.
        const char *listField;
        // Wording of the alert for a reply whose code is not 200. A 200 reply without rows must
        // not show it.
        const char *emptyText;
        const char *detail;
    };
    // A screen added here joins every data-driven test below. The members point to string
    // literals, so they stay valid after the returned list is gone.
    static QList<Kind> kinds()
    {
        return {
            {"WFList_View", "/revezezazid/workflow/getWorkflowList", "wf_list",
             "No Workflow right now, thank you.", "WFDetail_View"},
            {"MasterWFList_View", "/revezezazid/masterWorkflow/getWorkflowList", "wf_list",
             "No Master Workflow right now, thank you.", "MasterWFDetail_View"},
            {"ELeaveList_View", "/revezezazid/eleave/getLeaveList", "el_list",
             "No E-Leave right now, thank you.", "ELeaveDetail_View"},
        };
    }
    // Columns are filled by position, so this order must match the order in which the rows stream
    // their values. They are QString because QFETCH asks for exactly the declared type.
    static void addScreenColumns()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("listField");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("detail");
    }
    // For tests that need nothing beyond the screen itself. A test with a further column calls
    // addScreenColumns() and streams its own rows, since each row has to fill all columns.
    static void addScreenRows()
    {
        addScreenColumns();
        for (const Kind &k : kinds())
            QTest::newRow(k.screen) << k.screen << k.path << k.listField << k.emptyText << k.detail;
    }

    // Each row holds the fields of both workflow and leave lists, so one reply serves all three
    // screens. The first wf_id is a number and the second a string, which lets the comparisons
    // with whole rows notice a changed type.
    static QJsonArray twoRows()
    {
        return {
            QJsonObject {{"doc_title", "PO 1"},
                         {"wf_id", 11},
                         {"wf_workflow_state_desc", "Total {LESSER} 5 {LESSER} {GREATER} x"},
                         {"emp_name", "Ana"},
                         {"lv_date_from", "2026-01-05"},
                         {"lv_date_to", "2026-01-07"}},
            QJsonObject {{"doc_title", "PO 2"},
                         {"wf_id", "12"},
                         {"wf_workflow_state_desc", "Waiting"},
                         {"emp_name", "Ben"},
                         {"lv_date_from", "2026-02-01"},
                         {"lv_date_to", "2026-02-01"}},
        };
    }
    // Reads a shown value by role name. Roles such as state_desc and leave_dates are not in the
    // rows sent; the screen derives them.
    static QString text(ListScreen *list, int row, const char *role)
    {
        return list->rows()->value(row, role).toString();
    }

private slots:
    // A failed check here makes Qt Test skip the test body, so bodies can use fx without testing
    // it.
    void init()
    {
        fx.reset(new SignedInFixture(ApprovalScreens::registerAll));
        QVERIFY(fx->started);
    }
    // Runs after each data row, also when the body returned early on a failed check.
    void cleanup() { fx.reset(); }

    void requestCarriesTheSignedInUser_data() { addScreenRows(); }
    void requestCarriesTheSignedInUser()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(list);
        // Read before anything waits on the server, so this is the state the screen has from the
        // moment it opens.
        QCOMPARE(list->state(), QStringLiteral("loading"));
        QVERIFY(fx->server.waitForCount(1));
        const auto r = fx->server.last();
        QCOMPARE(r.path, path);
        // Compared as a list, so an extra, missing or reordered field fails, not just a wrong
        // value.
        QCOMPARE(r.names(), QStringList({"comp_id", "user_no", "role_no", "app_secret"}));
        QCOMPARE(r.field("comp_id"), QStringLiteral("C1"));
        QCOMPARE(r.field("user_no"), QStringLiteral("15"));
        QCOMPARE(r.field("role_no"), QStringLiteral("3"));
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
    }

    void successListsRowsInReplyOrder_data() { addScreenRows(); }
    void successListsRowsInReplyOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QString, listField);
        // The code is a string here and a number in the other tests; both have to count as
        // success.
        fx->server.queueJson({{"code", "200"}, {listField, twoRows()}});
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QCOMPARE(list->rows()->count(), 2);
        if (listField == QLatin1String("wf_list")) {
            QCOMPARE(text(list, 0, "doc_title"), QStringLiteral("PO 1"));
            QCOMPARE(text(list, 1, "doc_title"), QStringLiteral("PO 2"));
            // Only the first of each token is replaced.
            QCOMPARE(text(list, 0, "state_desc"), QStringLiteral("Total < 5 {LESSER} > x"));
        } else {
            QCOMPARE(text(list, 0, "emp_name"), QStringLiteral("Ana"));
            QCOMPARE(text(list, 1, "emp_name"), QStringLiteral("Ben"));
            // The two dates of the row are joined into one text with " to " between them.
            QCOMPARE(text(list, 0, "leave_dates"), QStringLiteral("2026-01-05 to 2026-01-07"));
        }
        // The whole row must come back as it was sent, without derived fields and with wf_id still
        // the string "12".
        QCOMPARE(list->rows()->rowAt(1), twoRows().at(1).toObject());
    }

    void emptyListShowsNoMessage_data()
    {
        addScreenColumns();
        // True sends an empty array under the list's key, false leaves the key out. Both must end
        // as a normal list with no rows.
        QTest::addColumn<bool>("present");
        for (const Kind &k : kinds()) {
            QTest::addRow("%s empty", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail << true;
            QTest::addRow("%s missing", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail << false;
        }
    }
    void emptyListShowsNoMessage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, listField);
        QFETCH(bool, present);
        QJsonObject reply {{"code", 200}};
        if (present)
            reply.insert(listField, QJsonArray());
        fx->server.queueJson(reply);
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QCOMPARE(list->rows()->count(), 0);
        QCOMPARE(list->alert_detail(), QString());
    }

    void otherCodeShowsEmptyAlertThatLeaves_data()
    {
        addScreenColumns();
        QTest::addColumn<QJsonObject>("reply");
        for (const Kind &k : kinds()) {
            const QJsonArray rows = twoRows();
            // The rows are there to be ignored: with code 201 the list must stay at zero rows.
            QTest::addRow("%s 201 with rows", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail
                << QJsonObject {{"code", 201}, {k.listField, rows}};
            QTest::addRow("%s no code", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail
                << QJsonObject {{"message", "x"}};
        }
    }
    void otherCodeShowsEmptyAlertThatLeaves()
    {
        QFETCH(QString, screen);
        QFETCH(QString, emptyText);
        QFETCH(QJsonObject, reply);
        fx->server.queueJson(reply);
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("empty"));
        QCOMPARE(list->alert_detail(), emptyText);
        QCOMPARE(list->rows()->count(), 0);
        // Closing this alert leaves for the main menu. The request count below stays at 1, because
        // unlike the alert after a fault it does not try again.
        list->emptyCloseHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(fx->server.count(), 1);
    }

    void faultRetriesOnCloseAndFillsOnce_data()
    {
        addScreenColumns();
        QTest::addColumn<int>("fault");
        for (const Kind &k : kinds()) {
            // The enum travels through the column as an int and is cast back in the body.
            QTest::addRow("%s http 500", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail
                << int(ScriptedServer::Fault::HttpError);
            QTest::addRow("%s closed connection", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail
                << int(ScriptedServer::Fault::Close);
            QTest::addRow("%s not json", k.screen)
                << k.screen << k.path << k.listField << k.emptyText << k.detail
                << int(ScriptedServer::Fault::NotJson);
        }
    }
    void faultRetriesOnCloseAndFillsOnce()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, listField);
        QFETCH(int, fault);
        // Two faults and then a good reply: the first close runs into the second fault, and the
        // second close gets the rows.
        fx->server.queueFault(ScriptedServer::Fault(fault));
        fx->server.queueFault(ScriptedServer::Fault(fault));
        fx->server.queueJson({{"code", 200}, {listField, twoRows()}});
        ListScreen *list = fx->open<ListScreen>(screen);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(SignedInFixture::settle(list));
            QCOMPARE(list->state(), QStringLiteral("alert"));
            QCOMPARE(list->alert_detail(), QStringLiteral("Fail, please try again."));
            QCOMPARE(list->alert_close_string(), QStringLiteral("Try Again"));
            QVERIFY(!list->alert_success());
            // One request per attempt, so a fault is not retried until the alert is closed. The
            // count is 1 on the first pass, 2 on the second and 3 after the loop.
            QCOMPARE(fx->server.count(), attempt);
            list->alertCloseHandler();
            QCOMPARE(list->state(), QStringLiteral("loading"));
        }
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QCOMPARE(fx->server.count(), 3);
        QCOMPARE(fx->server.last().path, path);
        QCOMPARE(list->rows()->count(), 2);
        // A stray close with no alert up sends nothing.
        list->alertCloseHandler();
        // Gives a wrongly sent request time to arrive; counting at once could miss it.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 3);
    }

    void tapPushesDetailWithTheRow_data() { addScreenRows(); }
    void tapPushesDetailWithTheRow()
    {
        QFETCH(QString, screen);
        QFETCH(QString, listField);
        QFETCH(QString, detail);
        fx->server.queueJson({{"code", 200}, {listField, twoRows()}});
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(SignedInFixture::settle(list));

        // With two rows the valid positions are 0 and 1, so one past the end and a negative one
        // are both tried.
        list->listClickHandler(2); // no row there
        list->listClickHandler(-1);
        QCOMPARE(fx->nav.topName(), screen);

        list->settingButtonHandler(); // the panel slides in: the list takes no tap
        list->listClickHandler(0);
        QCOMPARE(fx->nav.topName(), screen);
        list->settingButtonHandler();
        list->listClickHandler(0); // closing slide not finished yet
        QCOMPARE(fx->nav.topName(), screen);
        // There is no panel here to animate, so the test reports the end of the slide itself. Taps
        // count again only from this call.
        list->slideOutFinished();

        list->listClickHandler(1);
        QCOMPARE(fx->nav.topName(), detail);
        // The detail gets the row as sent, not the texts derived for showing.
        QCOMPARE(fx->nav.entries().last().data.toJsonObject(), twoRows().at(1).toObject());
    }

    void comingBackFetchesTheListAnew()
    {
        fx->server.queueJson({{"code", 200}, {"wf_list", twoRows()}});
        ListScreen *list = fx->open<ListScreen>("WFList_View");
        QVERIFY(SignedInFixture::settle(list));
        list->listClickHandler(0);
        QVERIFY(fx->server.waitForCount(2)); // the detail's own request
        QVERIFY(SignedInFixture::settle(fx->nav.top()));
        // Queued only after the detail's request has arrived, since that request would otherwise
        // use up this reply.
        fx->server.queueJson({{"code", 200}, {"wf_list", QJsonArray {twoRows().at(1)}}});
        fx->nav.top()->backButtonHandler();
        // The list on top is a new object, so the earlier pointer has to be replaced before it is
        // used again.
        list = qobject_cast<ListScreen *>(fx->nav.top());
        QVERIFY(list);
        QVERIFY(SignedInFixture::settle(list));
        // One request each for the first list, the detail and the list fetched anew.
        QCOMPARE(fx->server.count(), 3);
        QCOMPARE(list->rows()->count(), 1);
        QCOMPARE(list->rows()->rowAt(0).value("doc_title").toString(), QStringLiteral("PO 2"));
    }

    // A search narrows what is tapped: the tap pushes the row shown there, with the row
    // as sent. The search stays while the detail covers the list and the list is made
    // anew; it is gone once the list is left. The requests stay as they were.
    void searchIsKeptUnderADetailAndGoneWhenLeft_data() { addScreenRows(); }
    void searchIsKeptUnderADetailAndGoneWhenLeft()
    {
        QFETCH(QString, screen);
        QFETCH(QString, listField);
        QFETCH(QString, detail);
        fx->server.queueJson({{"code", 200}, {listField, twoRows()}});
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(SignedInFixture::settle(list));
        // The second row's own words: its title's number, or its applicant's name.
        const QString query = listField == QLatin1String("wf_list") ? "po 2" : "BEN";
        list->finder()->setQuery(query);
        // Any choice other than the default 0 would do: it has to differ for the later checks to
        // show that it was kept.
        list->finder()->setSortChoice(2);
        QCOMPARE(list->finder()->count(), 1);
        QCOMPARE(list->finder()->countText(), QStringLiteral("1 of 2 shown"));
        // Position 0 of the narrowed list is row 1 of the reply, so the second row must be pushed.
        list->listClickHandler(0);
        QCOMPARE(fx->nav.topName(), detail);
        QCOMPARE(fx->nav.entries().last().data.toJsonObject(), twoRows().at(1).toObject());
        QVERIFY(fx->server.waitForCount(2));
        QVERIFY(SignedInFixture::settle(fx->nav.top()));

        fx->server.queueJson({{"code", 200}, {listField, twoRows()}});
        fx->nav.top()->backButtonHandler();
        list = qobject_cast<ListScreen *>(fx->nav.top());
        QVERIFY(list);
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->finder()->query(), query);
        QCOMPARE(list->finder()->sortChoice(), 2);
        QCOMPARE(list->finder()->count(), 1);
        QCOMPARE(list->finder()->sourceRow(0), 1);
        QCOMPARE(fx->server.last().names(),
                 QStringList({"comp_id", "user_no", "role_no", "app_secret"}));

        // Pulled to refresh: the rows the server sends now, found by the same search.
        QJsonArray now = twoRows();
        // The rows are now PO 2, PO 1, PO 2, or Ben, Ana, Ben for leave, so the kept search finds
        // 2 of 3.
        now.prepend(twoRows().at(1));
        fx->server.queueJson({{"code", 200}, {listField, now}});
        list->refreshHandler();
        // refreshHandler() returns before the reply is in, so the rows may be read only once
        // refreshing() has dropped.
        QTRY_VERIFY(!list->refreshing());
        QCOMPARE(list->rows()->count(), 3);
        QCOMPARE(list->finder()->query(), query);
        QCOMPARE(list->finder()->count(), 2);
        QCOMPARE(list->finder()->countText(), QStringLiteral("2 of 3 shown"));

        list->backButtonHandler();
        fx->server.queueJson({{"code", 200}, {listField, twoRows()}});
        fx->nav.push(screen);
        list = qobject_cast<ListScreen *>(fx->nav.top());
        QVERIFY(list);
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->finder()->query(), QString());
        QCOMPARE(list->finder()->sortChoice(), 0);
        QCOMPARE(list->finder()->count(), 2);
        // With no query and sort choice 0 the rows stand in reply order again.
        QCOMPARE(list->finder()->sourceRow(0), 0);
    }

    void lateReplyAfterBackChangesNothing_data() { addScreenRows(); }
    void lateReplyAfterBackChangesNothing()
    {
        QFETCH(QString, screen);
        QFETCH(QString, listField);
        // The reply is held back for 200 ms, so the screen is left while its request is still out.
        fx->server.queueJson({{"code", 200}, {listField, twoRows()}}, 200);
        ListScreen *list = fx->open<ListScreen>(screen);
        QVERIFY(fx->server.waitForCount(1));
        fx->nav.backKey(); // pops in every state, loading too
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        // Longer than the 200 ms delay, so the reply falls due while the main menu is on top and
        // would show any effect it has.
        QTest::qWait(400);
        QCOMPARE(fx->nav.depth(), 1);
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(fx->server.count(), 1);
    }

private:
    // Holds a fixture only between init() and cleanup().
    std::unique_ptr<SignedInFixture> fx;
};

// Runs without a GUI application: the screens are driven through their handlers and properties
// alone.
QTEST_GUILESS_MAIN(TestListScreens)
#include "tst_approvallists.moc"
