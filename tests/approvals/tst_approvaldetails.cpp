/*
 * Runs the workflow, master workflow and leave detail screens through their handlers against a
 * scripted server, and checks what they send, show and do next. A case queues the reply it needs,
 * opens a screen with a list row, which sends the detail request, and waits for the screen to
 * settle. It may then take a decision, which sends the action request. The server's request count
 * and last request, the screen's state and the navigator's top screen are the evidence. Fixture,
 * server and navigator are new for each data row, so counts start from nothing.
 */
#include "ApprovalDetail.h"
#include "ApprovalScreens.h"
#include "ELeaveDetail_View.h"
#include "ReplyCache.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "WorkflowDetail.h"

#include <QJsonArray>

// What the three detail screens share: the requests they send and the failure tables,
// whose every row is a case here for each screen.
class TestApprovalDetails : public QObject
{
    Q_OBJECT

    static QJsonObject wfRow()
    {
        // Serves both workflow screens. The numbers 77 and 1001 must come out as the texts "77"
        // and "1001" in the requests, and choice 2 supplies the action text "Reject". The third
        // choice is null, so this row offers two.
        return {{"wf_id", 77},
                {"doc_type", "PO"},
                {"hd_transno", 1001},
                {"hd_type1", "AP"},
                {"hd_type2", "X2"},
                {"doc_title", "PO 1001"},
                {"wf_choice1", "Approve"},
                {"wf_choice2", "Reject"},
                {"wf_choice3", QJsonValue()},
                {"wf_workflow_state_desc", "Pending"}};
    }
    static QJsonObject leaveRow()
    {
        // The approval values go out under other names: approval_emp_id as approverID,
        // approval_level as approverLevel and approval_email_cc as approvalCC.
        return {{"lv_id", 5},
                {"lv_hd_id", "H5"},
                {"emp_id", "E9"},
                {"emp_name", "Ana"},
                {"approval_emp_id", "A1"},
                {"approval_level", 2},
                {"approval_email_cc", "boss@example.com"}};
    }
    static QJsonObject detailReply()
    {
        // One reply does for all three screens. Code 200 together with a doc_header that is not
        // null is what brings a screen to "normal"; the failure table shows what happens when
        // either is lacking.
        return {{"code", 200},
                {"type", "Purchase"},
                {"lv_date_from", "2026-01-05"},
                {"doc_header",
                 QJsonObject {{"doc_type", "Order"},
                              {"dcode", "P1"},
                              {"masttype", "product"},
                              {"emp_name", "Ana"},
                              {"dayfrom", "2"}}},
                {"doc_details", QJsonArray()}};
    }
    static QJsonObject rowFor(const QString &screen)
    {
        return screen == QLatin1String("ELeaveDetail_View") ? leaveRow() : wfRow();
    }

    // Takes the screen's decision and confirms it.
    static void decide(ApprovalDetail *screen)
    {
        // The cast to WorkflowDetail takes in both workflow screens. Either branch ends in a
        // rejection, so the expected action values say "Reject" for every screen. The screen must
        // have settled first, as the decision is taken on a loaded page.
        if (auto *wf = qobject_cast<WorkflowDetail *>(screen)) {
            wf->choiceButtonClickHandler(2);
        } else if (auto *leave = qobject_cast<ELeaveDetail_View *>(screen)) {
            leave->setTxtRemark(QStringLiteral("fine"));
            leave->rejectButtonClickHandler();
        }
        // A failed compare returns from this helper alone: nothing is confirmed, and the calling
        // test runs on although it is already marked as failed.
        QCOMPARE(screen->state(), QStringLiteral("confirm"));
        screen->confirmYesHandler();
    }

private slots:
    void init()
    {
        // Made anew before every data row. The tests compare absolute request counts, such as 1
        // after opening and 2 after a decision, which hold only with a server that has seen
        // nothing yet.
        fx.reset(new SignedInFixture(ApprovalScreens::registerAll));
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void requestFieldsInOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("detailPath");
        // Names and values are parallel lists: the value at index i belongs to the name at index
        // i, so a field added to one needs its partner in the other.
        QTest::addColumn<QStringList>("detailFields");
        QTest::addColumn<QStringList>("detailValues");
        QTest::addColumn<QString>("actionPath");
        QTest::addColumn<QStringList>("actionFields");
        QTest::addColumn<QStringList>("actionValues");
        const QString s = ShareData::appSecret();
        // The action request carries the choice twice: "Reject" is the row's wf_choice2 and "2" is
        // the number that decide() passed to the handler.
        QTest::newRow("workflow") << "WFDetail_View"
                                  << "/revezezazid/workflow/getDocumentDetail"
                                  << QStringList {"app_secret", "comp_id",  "doc_type",
                                                  "hd_transno", "hd_type1", "hd_type2"}
                                  << QStringList {s, "C1", "PO", "1001", "AP", "X2"}
                                  << "/revezezazid/workflow/runWorkFlow"
                                  << QStringList {"app_secret", "comp_id", "user_no",    "wf_id",
                                                  "action",     "state",   "program_dir"}
                                  << QStringList {s, "C1", "15", "77", "Reject", "2", "PD"};
        // Unlike the workflow request, this one has no doc_type and puts hd_type1 before
        // hd_transno, so "AP" comes before "1001".
        QTest::newRow("master") << "MasterWFDetail_View"
                                << "/revezezazid/masterWorkflow/getDocumentDetail"
                                << QStringList {"app_secret", "comp_id", "hd_type1", "hd_transno",
                                                "hd_type2"}
                                << QStringList {s, "C1", "AP", "1001", "X2"}
                                << "/revezezazid/masterWorkflow/runWorkFlow"
                                << QStringList {"app_secret", "comp_id", "user_no",    "wf_id",
                                                "action",     "state",   "program_dir"}
                                << QStringList {s, "C1", "15", "77", "Reject", "2", "PD"};
        // The action puts user_no before app_secret, unlike the other requests. "fine" is the
        // remark set by decide(), and approvalEntry must be sent even though it is empty.
        QTest::newRow("leave")
            << "ELeaveDetail_View"
            << "/revezezazid/eleave/getLeaveDetail"
            << QStringList {"app_secret", "comp_id", "lv_id", "lv_hd_id", "emp_id"}
            << QStringList {s, "C1", "5", "H5", "E9"} << "/revezezazid/eleave/runEleave"
            << QStringList {"user_no",    "app_secret",    "comp_id",        "lv_id",
                            "approverID", "approverLevel", "approvalStatus", "approvalRemark",
                            "approvalCC", "approvalEntry", "program_dir"}
            << QStringList {"15", s,   "C1", "5", "A1", "2", "Reject", "fine", "boss@example.com",
                            "",   "PD"};
    }
    void requestFieldsInOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QString, detailPath);
        QFETCH(QStringList, detailFields);
        QFETCH(QStringList, detailValues);
        QFETCH(QString, actionPath);
        QFETCH(QStringList, actionFields);
        QFETCH(QStringList, actionValues);
        fx->server.queueJson(detailReply());
        auto *detail = fx->open<ApprovalDetail>(screen, rowFor(screen));
        QVERIFY(detail);
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(fx->server.count(), 1);
        auto r = fx->server.last();
        QCOMPARE(r.path, detailPath);
        // Comparing the whole list settles both order and number of fields, so the loop over the
        // values stays within the request's fields.
        QCOMPARE(r.names(), detailFields);
        for (int i = 0; i < detailValues.size(); ++i)
            QCOMPARE(r.fields.at(i).second, detailValues.at(i));

        decide(detail);
        // No reply is queued for the action. The request only has to arrive, so the test does not
        // wait for the screen to settle again.
        QVERIFY(fx->server.waitForCount(2));
        r = fx->server.last();
        QCOMPARE(r.path, actionPath);
        QCOMPARE(r.names(), actionFields);
        for (int i = 0; i < actionValues.size(); ++i)
            QCOMPARE(r.fields.at(i).second, actionValues.at(i));
    }

    void failureTable_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("onAction");
        QTest::addColumn<QJsonObject>("reply"); // empty: the fault
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("success");
        // What closing the alert must do: "pops" returns to the main menu, "refetch" sends the
        // detail request again, and "return" shows the page again without sending anything.
        QTest::addColumn<QString>("closing");
        const QJsonObject fault;
        // Seven rows for each of the three screens make 21 cases. The screen is part of the row
        // name, so that names stay distinct and a failure tells which screen it was.
        for (const char *screen : {"WFDetail_View", "MasterWFDetail_View", "ELeaveDetail_View"}) {
            const bool leave = QByteArray(screen) == "ELeaveDetail_View";
            const QString noData = leave ? "No eleave data. Please select another."
                                         : "No document data. Please select another.";
            const QString done =
                leave ? "E-leave Approval Successful." : "Workflow Run Successful.";
            QTest::addRow("%s detail without header", screen)
                << screen << false << QJsonObject {{"code", 200}} << noData << "Back" << false
                << "pops";
            QTest::addRow("%s detail with null header", screen)
                << screen << false << QJsonObject {{"code", 200}, {"doc_header", QJsonValue()}}
                << noData << "Back" << false << "pops";
            // The header is there, though empty, so the code alone must lead to this message and
            // not to the one for missing data.
            QTest::addRow("%s detail code not 200", screen)
                << screen << false << QJsonObject {{"code", 500}, {"doc_header", QJsonObject()}}
                << "Retrieve data fail, please try again."
                << "Try Again" << false << "refetch";
            QTest::addRow("%s detail fault", screen)
                << screen << false << fault << "Fail, please try again."
                << "Try Again" << false << "refetch";
            // The code is a text here and a number in the other replies: both forms must count as
            // success.
            QTest::addRow("%s action 200", screen)
                << screen << true << QJsonObject {{"code", "200"}} << done << "Back" << true
                << "pops";
            // An answer other than 200 ends the matter and leads back to the menu. A fault, in the
            // next row, leaves the page open so that the user can decide again; closing that alert
            // does not resend the action by itself.
            QTest::addRow("%s action code not 200", screen)
                << screen << true << QJsonObject {{"code", 409}} << "Action taken by other."
                << "Back" << false << "pops";
            QTest::addRow("%s action fault", screen)
                << screen << true << fault << "Fail, please try again."
                << "Try Again" << false << "return";
        }
    }
    void failureTable()
    {
        QFETCH(QString, screen);
        QFETCH(bool, onAction);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        QFETCH(QString, label);
        QFETCH(bool, success);
        QFETCH(QString, closing);

        const auto answer = [&] {
            if (reply.isEmpty())
                fx->server.queueFault(ScriptedServer::Fault::HttpError);
            else
                fx->server.queueJson(reply);
        };
        // Replies are queued ahead of the request that uses them. Opening the screen sends the
        // detail request, so its reply must be ready by then; an action case needs a good detail
        // first and queues its own answer just before the decision.
        if (onAction)
            fx->server.queueJson(detailReply());
        else
            answer();
        auto *detail = fx->open<ApprovalDetail>(screen, rowFor(screen));
        QVERIFY(SignedInFixture::settle(detail));
        if (onAction) {
            QCOMPARE(detail->state(), QStringLiteral("normal"));
            answer();
            decide(detail);
            // Loading must show as soon as the decision is confirmed, with no wait in between.
            QCOMPARE(detail->state(), QStringLiteral("loading"));
            QVERIFY(SignedInFixture::settle(detail));
        }
        // Taken after the answer and before the alert is closed, as the baseline for what closing
        // sends.
        const QString path = fx->server.last().path;
        const int sent = fx->server.count();
        // A good detail reply is kept, until a decision on it is answered.
        const bool decided = onAction && !reply.isEmpty();
        const bool good = onAction || ServerRequest::isSuccess(reply);
        // For an action answered with 409, decided is true and 0 is expected. For an action fault
        // the reply is empty, so decided is false and the detail reply is still kept: 1.
        QCOMPARE(ReplyCache::application().count(), good && !decided ? 1 : 0);
        QCOMPARE(detail->state(), QStringLiteral("alert"));
        QCOMPARE(detail->alert_detail(), message);
        QCOMPARE(detail->alert_close_string(), label);
        QCOMPARE(detail->alert_success(), success);

        detail->alertCloseHandler();
        if (closing == QLatin1String("pops")) {
            QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        } else if (closing == QLatin1String("refetch")) {
            QCOMPARE(detail->state(), QStringLiteral("loading"));
            // Nothing is queued for the repeated request; its arrival and its path are all that is
            // checked.
            QVERIFY(fx->server.waitForCount(sent + 1));
            QCOMPARE(fx->server.last().path, path);
        } else {
            QCOMPARE(detail->state(), QStringLiteral("normal"));
            // A request that must not come cannot be waited for, so a stray one gets 50 ms to show
            // up before the count is compared.
            QTest::qWait(50);
            QCOMPARE(fx->server.count(), sent);
        }
        // From here on the checks read only the fixture and not the screen, which has left the
        // stack in the "pops" cases.
        if (closing != QLatin1String("pops"))
            QCOMPARE(fx->nav.topName(), screen);
        QCOMPARE(fx->server.count(), sent + (closing == QLatin1String("refetch") ? 1 : 0));
    }

    void oneConfirmationSendsOneAction_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("workflow") << "WFDetail_View";
        QTest::newRow("master") << "MasterWFDetail_View";
        QTest::newRow("leave") << "ELeaveDetail_View";
    }
    void oneConfirmationSendsOneAction()
    {
        QFETCH(QString, screen);
        fx->server.queueJson(detailReply());
        auto *detail = fx->open<ApprovalDetail>(screen, rowFor(screen));
        QVERIFY(SignedInFixture::settle(detail));

        // Declining sends nothing, and the same decision can be taken again.
        fx->server.queueJson({{"code", 200}}, 100);
        if (auto *wf = qobject_cast<WorkflowDetail *>(detail)) {
            wf->choiceButtonClickHandler(1);
            // The question is built from the chosen text: choice 1 of the row is "Approve".
            QCOMPARE(detail->confirm_detail(), QStringLiteral("Confirm select Approve ?"));
        } else {
            auto *leave = qobject_cast<ELeaveDetail_View *>(detail);
            leave->setTxtRemark(QStringLiteral("ok"));
            leave->approveButtonClickHandler();
            QCOMPARE(detail->confirm_detail(), QStringLiteral("Confirm Approve ?"));
        }
        QCOMPARE(detail->state(), QStringLiteral("confirm"));
        detail->confirmNoHandler();
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        detail->confirmYesHandler(); // no question is up
        QTest::qWait(50);
        // Still only the detail request: neither declining nor a confirmation without a question
        // sends anything.
        QCOMPARE(fx->server.count(), 1);

        decide(detail);
        // The action's reply is held back for 100 ms, so the screen is still loading when the
        // second confirmation comes.
        QVERIFY(fx->server.waitForCount(2));
        detail->confirmYesHandler(); // a second tap lands on the loading overlay
        QVERIFY(SignedInFixture::settle(detail));
        // Leaves time for a second action to arrive after the first is answered. The expected 2 is
        // one detail request and one action.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 2);
        QCOMPARE(detail->state(), QStringLiteral("alert"));
    }

    void lateReplyAfterBackChangesNothing_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("onAction");
        QTest::newRow("workflow detail") << "WFDetail_View" << false;
        QTest::newRow("workflow action") << "WFDetail_View" << true;
        QTest::newRow("master action") << "MasterWFDetail_View" << true;
        QTest::newRow("leave detail") << "ELeaveDetail_View" << false;
        QTest::newRow("leave action") << "ELeaveDetail_View" << true;
    }
    void lateReplyAfterBackChangesNothing()
    {
        QFETCH(QString, screen);
        QFETCH(bool, onAction);
        if (onAction)
            fx->server.queueJson(detailReply());
        fx->server.queueJson({{"code", 200}}, 200);
        auto *detail = fx->open<ApprovalDetail>(screen, rowFor(screen));
        if (onAction) {
            QVERIFY(SignedInFixture::settle(detail));
            decide(detail);
        }
        // Going back before the request has reached the server would test something else. The 200
        // ms delay then keeps the answer out while the screen is left, as the loading state
        // confirms.
        QVERIFY(fx->server.waitForCount(onAction ? 2 : 1));
        QCOMPARE(detail->state(), QStringLiteral("loading"));
        detail->backButtonHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        // Waiting 400 ms outlasts the 200 ms delay, so the reply falls due after the screen has
        // been left. On an open screen it would raise an alert; here the menu must stay alone on
        // the stack, with no further request sent.
        QTest::qWait(400);
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(fx->nav.depth(), 1);
        QCOMPARE(fx->server.count(), onAction ? 2 : 1);
    }

private:
    // Owns the server and the navigator that the screens run on, so a screen pointer from open()
    // must not be kept beyond its test.
    std::unique_ptr<SignedInFixture> fx;
};

// The tests call the screens' handlers directly and make no window, so an application without a
// GUI is enough.
QTEST_GUILESS_MAIN(TestApprovalDetails)
#include "tst_approvaldetails.moc"
