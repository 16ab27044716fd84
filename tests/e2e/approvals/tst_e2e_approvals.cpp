/*
 * Approves one workflow document, one master document and one leave application, each reached
 * through its menu record. The base class supplies the signed-in server and the navigator; this
 * class adds the approval screens and the shared walk in decideFirstRow. The walk notes the ids,
 * opens row 0, decides, confirms, closes the alert and compares the fresh list with the noted ids.
 * Because a decision changes the server's data, the expected count comes from the list just read,
 * not from a fixed number.
 */
#include "ApprovalScreens.h"
#include "DemoServerProcess.h"
#include "ELeaveDetail_View.h"
#include "IdValue.h"
#include "ListScreen.h"
#include "MenuScreens.h"
#include "Navigator.h"
#include "SignedInDemo.h"
#include "TestEnvironment.h"
#include "WorkflowDetail.h"

#include <QTest>

// Signed in as the seeded manager, one document of each kind is opened from its list,
// decided through the real screens, and gone from the list when the list comes back.
class TestE2eApprovals : public SignedInDemo
{
    Q_OBJECT

public:
    // Hands the base class the function that registers the approval screens.
    TestE2eApprovals()
        : SignedInDemo(ApprovalScreens::registerAll)
    { }

private:
    // The list opened from its menu record; its ids, by the row field that names them. An
    // empty alert is an empty list.
    QStringList listedIds(const QString &menuRecord, const QString &idField)
    {
        // The error text is returned as if it were an id, so the result is not empty and the
        // caller can print it as the reason.
        if (!server.openMenu(*nav, menuRecord))
            return {server.errorText()};
        auto *list = qobject_cast<ListScreen *>(nav->top());
        if (!list || !DemoServerProcess::settle(list))
            return {QStringLiteral("<no answer>")};
        QStringList ids;
        for (int i = 0; i < list->rows()->count(); ++i)
            ids << IdValue::text(list->rows()->rowAt(i).value(idField));
        return ids;
    }

    // Opens the first row of the list on top, decides it, and sees the list again.
    void decideFirstRow(const QString &menuRecord, const QString &listScreen,
                        const QString &idField, const std::function<void(ApprovalDetail *)> &decide,
                        const QString &successText)
    {
        // Leaves any screens of an earlier test before the menu record is opened.
        nav->popToBottom();
        const QStringList before = listedIds(menuRecord, idField);
        QVERIFY2(!before.isEmpty(), qPrintable(listScreen + " lists nothing"));
        auto *list = qobject_cast<ListScreen *>(nav->top());
        // When the menu record did not open a list, before holds the error text or the marker
        // instead of ids, and this prints it.
        QVERIFY2(list, qPrintable(before.join(", ")));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        list->listClickHandler(0);

        auto *detail = qobject_cast<ApprovalDetail *>(nav->top());
        QVERIFY(detail);
        QVERIFY(DemoServerProcess::settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QVERIFY(!detail->rows().isEmpty());
        // Looks up the first described field by its name, proving that the detail has data and not
        // just a layout.
        QVERIFY(!detail->value(detail->rows().first().toMap().value("name").toString()).isEmpty());

        // A failed check in the callback does not return from here; the comparison with "confirm"
        // catches that case, as nothing was then asked.
        decide(detail);
        QCOMPARE(detail->state(), QStringLiteral("confirm"));
        detail->confirmYesHandler();
        QVERIFY(DemoServerProcess::settle(detail));
        QCOMPARE(detail->alert_detail(), successText);
        QVERIFY(detail->alert_success());
        detail->alertCloseHandler();

        // The list beneath is made anew and fetches again.
        list = qobject_cast<ListScreen *>(nav->top());
        QVERIFY(list);
        // The menu record and the screen have different names: "Workflow Approval" opens the list,
        // "WFList_View" is what must be on top again.
        QCOMPARE(nav->topName(), listScreen);
        QVERIFY(DemoServerProcess::settle(list));
        QStringList after;
        for (int i = 0; i < list->rows()->count(); ++i)
            after << IdValue::text(list->rows()->rowAt(i).value(idField));
        QVERIFY2(!after.contains(before.first()), qPrintable(before.first() + " is still listed"));
        // Exactly one fewer: 4 ids before must leave 3, so the decision may not take other
        // documents with it.
        QCOMPARE(after.size(), before.size() - 1);
    }

    static void takeFirstChoice(ApprovalDetail *detail)
    {
        // The cast gives null for a detail that is not a workflow one, such as leave, which has
        // its own callback.
        auto *wf = qobject_cast<WorkflowDetail *>(detail);
        QVERIFY(wf);
        QVERIFY(!wf->choiceRow1().isEmpty());
        wf->choiceButtonClickHandler(wf->choiceRow1().first().toMap().value("number").toInt());
    }

private slots:
    void approveAWorkflowDocument()
    {
        decideFirstRow(QStringLiteral("Workflow Approval"), QStringLiteral("WFList_View"),
                       QStringLiteral("wf_id"), takeFirstChoice,
                       QStringLiteral("Workflow Run Successful."));
    }

    void approveAMasterDocument()
    {
        decideFirstRow(QStringLiteral("Master Data Approval"), QStringLiteral("MasterWFList_View"),
                       QStringLiteral("wf_id"), takeFirstChoice,
                       QStringLiteral("Workflow Run Successful."));
    }

    void approveALeaveApplication()
    {
        decideFirstRow(
            QStringLiteral("E-Leave Approval"), QStringLiteral("ELeaveList_View"),
            QStringLiteral("lv_id"),
            [](ApprovalDetail *detail) {
                auto *leave = qobject_cast<ELeaveDetail_View *>(detail);
                QVERIFY(leave);
                // The remark has to be in place before the approve handler runs.
                leave->setTxtRemark(QStringLiteral("Approved, enjoy."));
                leave->approveButtonClickHandler();
            },
            QStringLiteral("E-leave Approval Successful."));
    }
};

QTEST_GUILESS_MAIN(TestE2eApprovals)
#include "tst_e2e_approvals.moc"
