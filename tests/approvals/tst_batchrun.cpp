/*
 * Exercises deciding on several rows of an approval list at once, and stepping from one document
 * to its neighbour. The row builders make replies and openList() feeds one to a screen. A run then
 * goes through a fixed order: enter the selection mode, tick rows, queue a reply per expected
 * request, pick a choice, confirm, and wait until running() is false. Results are checked on both
 * sides, in the requests the server recorded and in the texts the list shows. The stepping tests
 * queue a list reply and then a detail reply, because a step sends those two requests in that
 * order.
 */
#include "ApprovalList.h"
#include "ApprovalScreens.h"
#include "ELeaveDetail_View.h"
#include "SignedInFixture.h"
#include "WorkflowDetail.h"

#include <QJsonArray>
#include <QSignalSpy>

// Deciding on many rows of an approval list at once: the selection, the choices they
// share, the confirm step, one request per document in the order shown (each as the
// detail screen sends it), Stop, a fault, the summary and the list fetched again.
class TestBatchRun : public QObject
{
    Q_OBJECT

    using Fields = QList<QPair<QString, QString>>;

    // Derives the texts from the id, so a search can single out a row: "TW2" occurs only in the
    // hd_transno of W2. The choices go in under wf_choice1, wf_choice2 and so on, and the number
    // in the key is what a decision sends as its state.
    static QJsonObject wfRow(const QString &id, const QJsonObject &choices)
    {
        QJsonObject r {{"wf_id", id},
                       {"doc_title", "PO " + id},
                       {"doc_type", "PO"},
                       {"hd_transno", "T" + id},
                       {"hd_type1", "AR"},
                       {"hd_type2", "B"},
                       {"wf_workflow_state_desc", "Pending"}};
        // insert() replaces an existing key, so a caller can also override one of the fixed fields
        // here.
        for (auto it = choices.begin(); it != choices.end(); ++it)
            r.insert(it.key(), it.value());
        return r;
    }
    // "Approve" sits under number 1, 3 and 2 in turn, so a run that reused the first row's number
    // would be noticed. "Reject" is missing from W3, which leaves "Approve" as the one choice
    // common to all three.
    static QJsonArray threeRows()
    {
        return {wfRow("W1", {{"wf_choice1", "Approve"}, {"wf_choice2", "Reject"}}),
                wfRow("W2", {{"wf_choice1", "Reject"}, {"wf_choice3", "Approve"}}),
                wfRow("W3", {{"wf_choice2", "Approve"}, {"wf_choice4", "Hold"}})};
    }
    // Each id field has its own prefix, so two fields swapped in a request would show. The row has
    // no wf_choice keys: leave choices do not come from the row.
    static QJsonObject leaveRow(const QString &id, const QString &emp)
    {
        return {{"lv_id", id},
                {"lv_hd_id", "H" + id},
                {"emp_id", "E" + id},
                {"emp_name", emp},
                {"lv_date_from", "2026-01-05"},
                {"lv_date_to", "2026-01-07"},
                {"approval_emp_id", "A" + id},
                {"approval_level", 2},
                {"approval_email_cc", "cc" + id + "@x"}};
    }
    static QJsonObject ok() { return {{"code", 200}}; }
    // Code 201 on a decision means that somebody else was first. The list shows its own wording
    // for it, not this msg.
    static QJsonObject taken() { return {{"code", 201}, {"msg", "done already"}}; }

    // Returns null if the screen did not open or did not settle, so callers check the pointer
    // first. QVERIFY cannot be used in here, because it returns without a value.
    template<typename T = ApprovalList>
    T *openList(const QString &screen, const QString &rowsField, const QJsonArray &rows)
    {
        fx->server.queueJson({{"code", 200}, {rowsField, rows}});
        auto *list = fx->open<T>(screen);
        if (list && !SignedInFixture::settle(list))
            return nullptr;
        return list;
    }
    // Positions are those of the list as shown. A tap toggles, so a row already ticked is dropped,
    // and outside the selection mode it would open the detail instead.
    static void tick(ApprovalList *list, const QList<int> &shown)
    {
        for (int row : shown)
            list->listClickHandler(row);
    }
    // Also returns true when no run has begun, so call it only after confirming. It gives up with
    // false after five seconds.
    static bool waitForEnd(ApprovalList *list)
    {
        return QTest::qWaitFor([list] { return !list->running(); }, 5000);
    }
    // Returns all requests to the path since the fixture was made, including those a detail screen
    // sent earlier in the same test.
    QList<ScriptedServer::Request> actions(const QString &path) const
    {
        return fx->server.requestsFor("/revezezazid/" + path);
    }

private slots:
    // A new server for each test matters here, since some tests end with queued replies that were
    // never used.
    void init()
    {
        fx.reset(new SignedInFixture(ApprovalScreens::registerAll));
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    // Without the selection mode a tap opens the detail, as ever; "Select" turns taps into
    // ticks, and leaving the mode drops them.
    void selectionModeTurnsTapsIntoTicks()
    {
        auto *list = openList("WFList_View", "wf_list", threeRows());
        QVERIFY(list);
        QVERIFY(!list->selecting());
        // Holding a row does two things at once: it enters the mode and ticks that row.
        list->rowPressAndHoldHandler(1);
        QVERIFY(list->selecting());
        QVERIFY(list->isSelected(1));
        QCOMPARE(list->selectedText(), QStringLiteral("1 selected"));
        // Row 0 is added and row 1, ticked by the hold, is dropped again.
        list->listClickHandler(0);
        list->listClickHandler(1);
        QVERIFY(list->isSelected(0));
        QVERIFY(!list->isSelected(1));
        QCOMPARE(fx->nav.top(), list);
        // True means the key was used up here, so the navigation must not act on it as well.
        QVERIFY(list->backKeyHandler()); // leaves the mode, not the screen
        QVERIFY(!list->selecting());
        QCOMPARE(list->selectedCount(), 0);
        list->listClickHandler(2);
        QCOMPARE(fx->nav.top()->screenName(), QStringLiteral("WFDetail_View"));
    }

    // "Select all" takes the rows a search leaves, and again drops them all.
    void selectAllTakesTheRowsShown()
    {
        auto *list = openList("MasterWFList_View", "wf_list", threeRows());
        QVERIFY(list);
        list->finder()->setQuery("TW2");
        // The match is awaited before the count is read and "Select all" is used, as both depend
        // on the rows shown.
        list->finder()->waitForMatch();
        QCOMPARE(list->finder()->count(), 1);
        list->selectButtonHandler();
        list->selectAllHandler();
        QCOMPARE(list->selectedCount(), 1);
        QVERIFY(list->isSelected(0));
        list->finder()->setQuery(QString());
        list->finder()->waitForMatch();
        // The tick belongs to the document, not to its position: W2 was ticked as shown row 0 and
        // is row 1 once the search is cleared.
        QVERIFY(!list->isSelected(0));
        QVERIFY(list->isSelected(1));
        // With one of three ticked, this completes the selection. Only when all shown rows are
        // ticked does the next call drop them.
        list->selectAllHandler();
        QCOMPARE(list->selectedText(), QStringLiteral("3 selected"));
        list->selectAllHandler();
        QCOMPARE(list->selectedCount(), 0);
    }

    // Only the choices every ticked row has are offered, in the first row's order; each
    // row's request carries its own number for the choice.
    void choicesCommonToEveryRow()
    {
        auto *list = openList("WFList_View", "wf_list", threeRows());
        QVERIFY(list);
        list->selectButtonHandler();
        // With nothing ticked there is no choice at all, rather than every choice.
        QCOMPARE(list->batchChoices(), QStringList());
        tick(list, {0});
        QCOMPARE(list->batchChoices(), (QStringList {"Approve", "Reject"}));
        tick(list, {1});
        // W2 lists "Reject" before "Approve", yet the order stays that of W1.
        QCOMPARE(list->batchChoices(), (QStringList {"Approve", "Reject"}));
        tick(list, {2});
        QCOMPARE(list->batchChoices(), QStringList {"Approve"});
        // A choice that not every row has is refused.
        list->batchChoiceHandler("Reject");
        // Still normal, so the refused choice did not even reach the confirm step.
        QCOMPARE(list->state(), QStringLiteral("normal"));

        // Opening the list has already sent a request, so the run is measured as a difference.
        const int before = fx->server.count();
        for (int k = 0; k < 3; ++k)
            fx->server.queueJson(ok());
        list->batchChoiceHandler("Approve");
        QCOMPARE(list->state(), QStringLiteral("confirm"));
        QCOMPARE(list->confirm_detail(), QStringLiteral("Approve 3 documents?"));
        list->confirmYesHandler();
        QVERIFY(list->running());
        // Counts from 1 and names the document being decided, so it reads "1 of 3" before any
        // reply is in.
        QCOMPARE(list->progressText(), QStringLiteral("Approving 1 of 3"));
        QVERIFY(waitForEnd(list));
        const auto sent = actions("workflow/runWorkFlow");
        QCOMPARE(sent.size(), 3);
        QCOMPARE(fx->server.count(), before + 3);
        QStringList seen;
        for (const auto &r : sent)
            seen << r.field("wf_id") + ":" + r.field("action") + ":" + r.field("state");
        // The last part is the number of the row's own wf_choice key that holds "Approve": 1 for
        // W1, 3 for W2 and 2 for W3.
        QCOMPARE(seen, (QStringList {"W1:Approve:1", "W2:Approve:3", "W3:Approve:2"}));
        QCOMPARE(list->summaryText(), QStringLiteral("3 approved"));
        QCOMPARE(list->state(), QStringLiteral("alert"));
        QVERIFY(list->alert_success());
    }

    // One of three was decided by someone else meanwhile: it says so on its row and in
    // the summary, the run goes on; closing the summary fetches the list again.
    void threeSelectedOneTakenByOther()
    {
        auto *list = openList("WFList_View", "wf_list", threeRows());
        QVERIFY(list);
        list->selectButtonHandler();
        tick(list, {0, 1, 2});
        // Replies are used in the order queued, so the 201 meets the second document, W2.
        fx->server.queueJson(ok());
        fx->server.queueJson(taken());
        fx->server.queueJson(ok());
        QSignalSpy progress(list, &ApprovalList::runChanged);
        QStringList lines;
        // Connected before the run starts so that the first line is caught. The signal may come
        // several times with the same text, so a line is kept only once, and the state after the
        // end is left out.
        connect(list, &ApprovalList::runChanged, this, [&lines, list] {
            if (list->running() && !lines.contains(list->progressText()))
                lines << list->progressText();
        });
        list->batchChoiceHandler("Approve");
        list->confirmYesHandler();
        QVERIFY(waitForEnd(list));
        QCOMPARE(lines, (QStringList {"Approving 1 of 3", "Approving 2 of 3", "Approving 3 of 3"}));
        QCOMPARE(list->outcomeText(0), QStringLiteral("Done"));
        QCOMPARE(list->outcomeText(1), QStringLiteral("Action taken by other."));
        QCOMPARE(list->outcomeText(2), QStringLiteral("Done"));
        // Outcomes that did not occur are left out of the summary instead of being counted as 0.
        QCOMPARE(list->summaryText(), QStringLiteral("2 approved, 1 taken by other"));
        QCOMPARE(list->alert_detail(), list->summaryText());
        // One document not decided by this run is enough to make the alert no success, although
        // the other two went through.
        QVERIFY(!list->alert_success());

        // Closing the summary: the list as the server sends it now, out of the mode.
        const int before = fx->server.count();
        fx->server.queueJson({{"code", 200}, {"wf_list", QJsonArray {threeRows().at(1)}}});
        list->alertCloseHandler();
        QVERIFY(fx->server.waitForCount(before + 1));
        QCOMPARE(fx->server.last().path, QStringLiteral("/revezezazid/workflow/getWorkflowList"));
        // The count above only shows that the request arrived. The rows change when its reply has
        // been handled, so that is awaited separately.
        QVERIFY(QTest::qWaitFor([list] { return list->rows()->count() == 1; }, 5000));
        QVERIFY(!list->selecting());
        // Outcome texts belong to the finished run and must not reappear on the new rows; W2,
        // which had one, is the row now at 0.
        QCOMPARE(list->outcomeText(0), QString());
    }

    // A fault ends the run: the rows after it are not sent, and the alert says how many
    // were done.
    void faultInTheMiddleStopsTheRun()
    {
        auto *list = openList("WFList_View", "wf_list", threeRows());
        QVERIFY(list);
        list->selectButtonHandler();
        list->selectAllHandler();
        // The first reply completes W1 and the fault hits W2, so W3 is the row that must stay
        // unsent.
        fx->server.queueJson(ok());
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        fx->server.queueJson(ok()); // never asked for
        list->batchChoiceHandler("Approve");
        list->confirmYesHandler();
        QVERIFY(waitForEnd(list));
        // Leaves time for a wrongly sent third request to be recorded before the requests are
        // counted.
        QTest::qWait(50);
        QCOMPARE(actions("workflow/runWorkFlow").size(), 2);
        QCOMPARE(list->outcomeText(0), QStringLiteral("Done"));
        // "Failed" marks a request that went out without a usable answer, "Not sent" a document
        // the run never got to.
        QCOMPARE(list->outcomeText(1), QStringLiteral("Failed"));
        QCOMPARE(list->outcomeText(2), QStringLiteral("Not sent"));
        QCOMPARE(list->summaryText(), QStringLiteral("1 approved, 1 failed, 1 not sent"));
        // The fault's own text comes first, then the same summary as in summaryText().
        QCOMPARE(list->alert_detail(),
                 QStringLiteral("Fail, please try again. 1 approved, 1 failed, 1 not sent"));
    }

    // Stop lets the request that is out finish and sends no other; the back key does the
    // same while the run goes on.
    void stopEndsTheRunAfterTheRequestOut_data()
    {
        // Both ways of stopping go through the same checks, so they have to end the run alike.
        QTest::addColumn<bool>("byBackKey");
        QTest::newRow("Stop") << false;
        QTest::newRow("back key") << true;
    }
    void stopEndsTheRunAfterTheRequestOut()
    {
        QFETCH(bool, byBackKey);
        auto *list = openList("WFList_View", "wf_list", threeRows());
        QVERIFY(list);
        list->selectButtonHandler();
        list->selectAllHandler();
        const int before = fx->server.count();
        // The delay of 200 ms keeps the first request open long enough for the stop to fall in the
        // middle of it.
        fx->server.queueJson(ok(), 200);
        fx->server.queueJson(ok());
        fx->server.queueJson(ok());
        list->batchChoiceHandler("Approve");
        list->confirmYesHandler();
        // Stopping has to come after the first request is out; otherwise the run could end with
        // nothing approved.
        QVERIFY(fx->server.waitForCount(before + 1));
        if (byBackKey)
            QVERIFY(list->backKeyHandler());
        else
            list->stopButtonHandler();
        // The stop does not cut the run off at once: it is still waiting for the answer to W1.
        QVERIFY(list->running());
        QVERIFY(waitForEnd(list));
        QTest::qWait(50);
        // One request in all, so the two other queued replies stay unused.
        QCOMPARE(fx->server.count(), before + 1);
        // During a run the back key must not leave the list either.
        QCOMPARE(fx->nav.top(), list);
        QCOMPARE(list->summaryText(), QStringLiteral("1 approved, 2 not sent"));
    }

    // Offline the run sends nothing more from where it stands, and says so.
    void offlineEndsTheRunUnsent()
    {
        auto *list = openList("WFList_View", "wf_list", threeRows());
        QVERIFY(list);
        list->selectButtonHandler();
        list->selectAllHandler();
        const int before = fx->server.count();
        fx->server.queueJson(ok(), 100);
        list->batchChoiceHandler("Approve");
        list->confirmYesHandler();
        QVERIFY(fx->server.waitForCount(before + 1));
        // Only the reported reachability changes. The scripted server still answers the request
        // that is out, so W1 counts as approved and the other two as not sent.
        fx->env.reachability.setOffline(true);
        QVERIFY(waitForEnd(list));
        // Back online before the wait, so the count below also shows that an ended run does not
        // start again by itself.
        fx->env.reachability.setOffline(false);
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), before + 1);
        QCOMPARE(list->summaryText(), QStringLiteral("1 approved, 2 not sent"));
        QCOMPARE(list->alert_detail(),
                 StateHolder::offlineActionText() + QStringLiteral(" 1 approved, 2 not sent"));
        QCOMPARE(list->state(), QStringLiteral("alert"));
    }

    // Leave: "Approve" and "Reject" for every row, with one remark for all, which they
    // wait for.
    void leaveWithOneRemark()
    {
        auto *list =
            openList("ELeaveList_View", "el_list", {leaveRow("L1", "Ana"), leaveRow("L2", "Ben")});
        QVERIFY(list);
        QVERIFY(list->needsRemark());
        list->selectButtonHandler();
        list->selectAllHandler();
        // Offered although the rows hold no choice keys, so the leave list brings these two
        // itself.
        QCOMPARE(list->batchChoices(), (QStringList {"Approve", "Reject"}));
        QVERIFY(!list->batchEnabled());
        // Without a remark the pick is ignored: the state stays normal and no confirm step opens.
        list->batchChoiceHandler("Reject");
        QCOMPARE(list->state(), QStringLiteral("normal"));
        list->setBatchRemark("Not this week");
        QVERIFY(list->batchEnabled());
        fx->server.queueJson(ok());
        fx->server.queueJson(ok());
        list->batchChoiceHandler("Reject");
        QCOMPARE(list->confirm_detail(), QStringLiteral("Reject 2 documents?"));
        list->confirmYesHandler();
        QVERIFY(waitForEnd(list));
        const auto sent = actions("eleave/runEleave");
        QCOMPARE(sent.size(), 2);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(sent.at(k).field("lv_id"), k ? QStringLiteral("L2") : QStringLiteral("L1"));
            // A leave decision sends the word itself, where a workflow decision sends the word and
            // its number.
            QCOMPARE(sent.at(k).field("approvalStatus"), QStringLiteral("Reject"));
            QCOMPARE(sent.at(k).field("approvalRemark"), QStringLiteral("Not this week"));
        }
        // The wording follows the choice that was made: "rejected" here, "approved" for "Approve".
        QCOMPARE(list->summaryText(), QStringLiteral("2 rejected"));
    }

    // Every request of a run carries the fields, in order and with their values, that the
    // detail screen's own decision on that row sends.
    void eachRequestIsTheSingleAction_data()
    {
        QTest::addColumn<QString>("listScreen");
        QTest::addColumn<QString>("detailScreen");
        QTest::addColumn<QString>("rowsField");
        // Both the detail screen and the run post to this path, so the requests to compare are
        // found together.
        QTest::addColumn<QString>("actionPath");
        QTest::newRow("workflow") << "WFList_View"
                                  << "WFDetail_View"
                                  << "wf_list"
                                  << "workflow/runWorkFlow";
        QTest::newRow("master") << "MasterWFList_View"
                                << "MasterWFDetail_View"
                                << "wf_list"
                                << "masterWorkflow/runWorkFlow";
        QTest::newRow("leave") << "ELeaveList_View"
                               << "ELeaveDetail_View"
                               << "el_list"
                               << "eleave/runEleave";
    }
    // Takes the detail screen as the model. Each row is first decided there and the fields sent
    // are kept; then the same rows are decided in one run, and the fields must be equal.
    void eachRequestIsTheSingleAction()
    {
        QFETCH(QString, listScreen);
        QFETCH(QString, detailScreen);
        QFETCH(QString, rowsField);
        QFETCH(QString, actionPath);
        const bool leave = rowsField == "el_list";
        // The workflow rows are W2 and then W1, so the number for "Approve" differs between them:
        // 3 for the first and 1 for the second.
        const QJsonArray rows = leave ? QJsonArray {leaveRow("L1", "Ana"), leaveRow("L2", "Ben")}
                                      : QJsonArray {threeRows().at(1), threeRows().at(0)};

        // The single decision on each row, from its detail screen.
        QList<Fields> single;
        for (const QJsonValue &row : rows) {
            fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
            // The detail is opened directly with the row as its data, with no list involved, and
            // popped at the end of each pass.
            auto *d = fx->open<ApprovalDetail>(detailScreen, row.toObject());
            QVERIFY(SignedInFixture::settle(d));
            if (leave) {
                auto *l = qobject_cast<ELeaveDetail_View *>(d);
                // The same remark is given to the batch further down; with different texts the
                // fields could not match.
                l->setTxtRemark("fine");
                l->approveButtonClickHandler();
            } else {
                // W1 has "Approve" as wf_choice1 and gives 1. W2 has "Reject" there, so its
                // "Approve" is number 3.
                qobject_cast<WorkflowDetail *>(d)->choiceButtonClickHandler(
                    row.toObject().value("wf_choice1") == "Approve" ? 1 : 3);
            }
            // Queued only after the detail has settled, so that its loading request does not take
            // this reply.
            fx->server.queueJson(ok());
            d->confirmYesHandler();
            QVERIFY(SignedInFixture::settle(d));
            // The decision is the latest request at this point, so this has to be read before
            // anything else is sent.
            single << fx->server.last().fields;
            fx->nav.pop();
        }

        auto *list = openList(listScreen, rowsField, rows);
        QVERIFY(list);
        list->selectButtonHandler();
        list->selectAllHandler();
        // Set for the workflow lists too. Their single decision has no remark, so the comparison
        // also shows that the batch adds none.
        list->setBatchRemark("fine");
        fx->server.queueJson(ok());
        fx->server.queueJson(ok());
        list->batchChoiceHandler("Approve");
        list->confirmYesHandler();
        QVERIFY(waitForEnd(list));
        const auto sent = actions(actionPath);
        // Two requests from the detail screens and two from the run, in that order, so the run's
        // are at 2 and 3.
        QCOMPARE(sent.size(), 4);
        // The fields are name and value pairs in a list, so a different order fails as much as a
        // different value.
        QCOMPARE(sent.at(2).fields, single.at(0));
        QCOMPARE(sent.at(3).fields, single.at(1));
    }

    // Next and Previous open the neighbouring document of the list as it is shown (here
    // searched), each time through the list fetched again; the ends offer neither.
    void nextAndPreviousFollowTheListShown()
    {
        QJsonArray four = threeRows();
        four.append(wfRow("W4", {{"wf_choice1", "Approve"}}));
        auto *list = openList("WFList_View", "wf_list", four);
        QVERIFY(list);
        // "TW" is part of all four transaction numbers and all four rows are "Pending", so search
        // and chip are active without hiding a row.
        list->finder()->setQuery("TW");
        list->finder()->toggleChip(0, "Pending");
        QCOMPARE(list->finder()->count(), 4);
        list->finder()->setSortChoice(2); // title descending: W4, W3, W2, W1
        QCOMPARE(list->finder()->sourceRow(0), 3);
        fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
        list->listClickHandler(1); // W3

        auto *d = qobject_cast<ApprovalDetail *>(fx->nav.top());
        QVERIFY(d);
        QCOMPARE(d->dataRecord().value("wf_id").toString(), QStringLiteral("W3"));
        // W3 is second in the shown order, with W4 before it and W2 after it.
        QVERIFY(d->hasPrevious());
        QVERIFY(d->hasNext());
        // Being able to step is not enough: "Next document" is offered only after a decision.
        QVERIFY(!d->nextDocumentShown());
        // Makes one step, forward for a positive number and back otherwise. It is true only if two
        // more requests arrive and the first of them went to the list; the old count serves as the
        // index of that first one. Which document opened is left to the caller, and the detail
        // must have settled before.
        const auto stepTo = [this](ApprovalDetail *from, int step, const QJsonArray &rows) {
            fx->server.queueJson({{"code", 200}, {"wf_list", rows}});
            fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
            const int before = fx->server.count();
            if (step > 0)
                from->nextButtonHandler();
            else
                from->previousButtonHandler();
            return fx->server.waitForCount(before + 2) &&
                fx->server.requests().at(before).path ==
                QStringLiteral("/revezezazid/workflow/getWorkflowList");
        };
        // Until the detail has its reply, its own request could take the list reply that the step
        // queues.
        QVERIFY(SignedInFixture::settle(d));
        QVERIFY(stepTo(d, 1, four));
        // The step puts another detail on top, so the pointer is fetched again before each use.
        d = qobject_cast<ApprovalDetail *>(fx->nav.top());
        QVERIFY(d);
        QCOMPARE(d->dataRecord().value("wf_id").toString(), QStringLiteral("W2"));
        // Main menu, list and detail: the step replaces the detail instead of stacking another on
        // it.
        QCOMPARE(fx->nav.depth(), 3);
        QVERIFY(SignedInFixture::settle(d));
        QVERIFY(stepTo(d, 1, four));
        d = qobject_cast<ApprovalDetail *>(fx->nav.top());
        QCOMPARE(d->dataRecord().value("wf_id").toString(), QStringLiteral("W1"));
        QVERIFY(!d->hasNext());
        QVERIFY(SignedInFixture::settle(d));
        const int before = fx->server.count();
        d->nextButtonHandler(); // the last one: nothing moves
        QCOMPARE(fx->nav.top(), d);
        QCOMPARE(fx->server.count(), before);
        // Going back from W1 must give W2, its neighbour in the sorted order, although W2 comes
        // after W1 in the reply.
        QVERIFY(stepTo(d, -1, four));
        d = qobject_cast<ApprovalDetail *>(fx->nav.top());
        QCOMPARE(d->dataRecord().value("wf_id").toString(), QStringLiteral("W2"));
    }

    // After a decision the success alert offers "Next document": the list is fetched
    // again (the decided document gone from it) and the one now in its place opens.
    void nextDocumentAfterADecision_data()
    {
        QTest::addColumn<QString>("listScreen");
        QTest::addColumn<QString>("rowsField");
        QTest::newRow("workflow") << "WFList_View"
                                  << "wf_list";
        QTest::newRow("leave") << "ELeaveList_View"
                               << "el_list";
    }
    void nextDocumentAfterADecision()
    {
        QFETCH(QString, listScreen);
        QFETCH(QString, rowsField);
        const bool leave = rowsField == "el_list";
        const QJsonArray rows = leave
            ? QJsonArray {leaveRow("L1", "Ana"), leaveRow("L2", "Ben"), leaveRow("L3", "Cy")}
            : threeRows();
        auto *list = openList(listScreen, rowsField, rows);
        QVERIFY(list);
        fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
        // The middle row is chosen so that another document moves into its place once it is gone.
        list->listClickHandler(1);
        auto *d = qobject_cast<ApprovalDetail *>(fx->nav.top());
        QVERIFY(d);
        QVERIFY(SignedInFixture::settle(d));
        if (leave) {
            auto *l = qobject_cast<ELeaveDetail_View *>(d);
            l->setTxtRemark("ok");
            l->approveButtonClickHandler();
        } else {
            // For W2 the first choice is "Reject", so a rejection leads to the offer just as an
            // approval does in the leave case.
            qobject_cast<WorkflowDetail *>(d)->choiceButtonClickHandler(1);
        }
        fx->server.queueJson(ok());
        d->confirmYesHandler();
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(d->state(), QStringLiteral("alert"));
        QVERIFY(d->alert_success());
        QVERIFY(d->nextDocumentShown());
        QCOMPARE(d->alert_second_string(), QStringLiteral("Next document"));
        QCOMPARE(d->alert_close_string(), QStringLiteral("Back"));

        QJsonArray after = rows;
        // Without the decided row, position 1 holds what was the third document, W3 or L3. That is
        // the one expected to open.
        after.removeAt(1);
        // List first and detail second, the order in which the step asks for them.
        fx->server.queueJson({{"code", 200}, {rowsField, after}});
        fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
        const int before = fx->server.count();
        d->alertSecondHandler(); // the alert's "Next document"
        QVERIFY(fx->server.waitForCount(before + 2));
        QCOMPARE(fx->server.requests().at(before).path,
                 "/revezezazid/" +
                     QString(leave ? "eleave/getLeaveList" : "workflow/getWorkflowList"));
        auto *next = qobject_cast<ApprovalDetail *>(fx->nav.top());
        QVERIFY(next);
        // Compared with the original third row, so the full record has to reach the detail, not
        // only its id.
        QCOMPARE(next->dataRecord(), rows.at(2).toObject());
        QCOMPARE(fx->nav.depth(), 3);
        QVERIFY(SignedInFixture::settle(next));
    }

    // A detail opened otherwise than from its list (or the last one) offers no step, and
    // its success alert only its close.
    void noNeighboursNoSteps()
    {
        fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
        auto *d = fx->open<WorkflowDetail>("WFDetail_View", threeRows().at(0).toObject());
        QVERIFY(SignedInFixture::settle(d));
        QVERIFY(!d->hasNext());
        QVERIFY(!d->hasPrevious());
        d->choiceButtonClickHandler(1);
        fx->server.queueJson(ok());
        d->confirmYesHandler();
        QVERIFY(SignedInFixture::settle(d));
        QVERIFY(d->alert_success());
        // An empty text stands for no second button.
        QCOMPARE(d->alert_second_string(), QString());
        const int depth = fx->nav.depth();
        // Called although it is not offered: it must leave the stack alone.
        d->alertSecondHandler();
        QCOMPARE(fx->nav.depth(), depth);
        d->alertCloseHandler();
        // Closing the alert after a success leaves the detail, so exactly one screen goes.
        QCOMPARE(fx->nav.depth(), depth - 1);
    }

private:
    std::unique_ptr<SignedInFixture> fx;
};

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batchrun.moc"
