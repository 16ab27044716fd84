/*
 * Takes three kinds of document through approval against a running demo server, with no window.
 * initTestCase starts the server, signs in with plain requests, copies the replies into the shared
 * state and builds the navigator. The three tests then differ only in the list, id field, decision
 * and success text they hand to decideFirstRow. That method works on whatever screen is on top of
 * the navigator, so its order of push, wait and click matters. A successful test takes one
 * document off its list on the server, so the list must hold at least one beforehand.
 */
#include "ApprovalScreens.h"
#include "ELeaveDetail_View.h"
#include "IdValue.h"
#include "ListScreen.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "PasswordCodec.h"
#include "ShareData.h"
#include "DemoServerProcess.h"
#include "TestEnvironment.h"
#include "WorkflowDetail.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Signed in as the seeded manager, one document of each kind is opened from its list,
// decided through the real screens, and gone from the list when the list comes back.
class TestE2eApprovals : public QObject
{
    Q_OBJECT

private:
    ShareData *share() const { return ModelLocator::instance()->shareData(); }

    static QString demoPassword()
    {
        // An unset variable and one set to nothing both read as empty here, so either falls back
        // to the default.
        const QString fromEnv = qEnvironmentVariable("REVEZ_DEMO_PASSWORD");
        return fromEnv.isEmpty() ? QStringLiteral("demo1234") : fromEnv;
    }

    // One exchange with the demo server outside any screen, as the sign-in makes it.
    QJsonObject call(const QString &path, const ServerRequest::Fields &fields)
    {
        ServerRequest request(path);
        // Both spies are attached before the send, so no signal raised during it can be missed.
        QSignalSpy replied(&request, &ServerRequest::replied);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(address, fields);
        // Either signal ends the wait. A timeout and a fault both come back as an empty object,
        // which callers catch with isSuccess.
        if (!QTest::qWaitFor([&] { return replied.count() + faulted.count() > 0; }, 15000))
            return QJsonObject();
        return replied.isEmpty() ? QJsonObject() : replied.first().first().toJsonObject();
    }

    static bool settle(Screen *screen)
    {
        // True means only that the screen left "loading" within 15 seconds, not that the request
        // went well; callers compare the state afterwards.
        return QTest::qWaitFor([screen] { return screen->state() != QLatin1String("loading"); },
                               15000);
    }

    // The list's ids, by the row field that names them; an empty alert is an empty list.
    QStringList listedIds(const QString &screen, const QString &idField)
    {
        // The list stays on top after this returns, and decideFirstRow picks it up from there.
        nav->push(screen);
        auto *list = qobject_cast<ListScreen *>(nav->top());
        // A marker is returned in place of an empty result, so that a list that never answered is
        // not mistaken for one with no documents.
        if (!list || !settle(list))
            return {QStringLiteral("<no answer>")};
        QStringList ids;
        for (int i = 0; i < list->rows()->count(); ++i)
            ids << IdValue::text(list->rows()->rowAt(i).value(idField));
        return ids;
    }

    // Opens the first row of the list on top, decides it, and sees the list again.
    void decideFirstRow(const QString &listScreen, const QString &idField,
                        const std::function<void(ApprovalDetail *)> &decide,
                        const QString &successText)
    {
        // Starts from the bottom of the stack, so screens left over from an earlier test do not
        // lie under this list.
        nav->popToBottom();
        const QStringList before = listedIds(listScreen, idField);
        QVERIFY2(!before.isEmpty(), qPrintable(listScreen + " lists nothing"));
        auto *list = qobject_cast<ListScreen *>(nav->top());
        // Rules out a list that is showing an alert or still loading before its first row is
        // clicked.
        QCOMPARE(list->state(), QStringLiteral("normal"));
        list->listClickHandler(0);

        auto *detail = qobject_cast<ApprovalDetail *>(nav->top());
        QVERIFY(detail);
        QVERIFY(settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QVERIFY(!detail->rows().isEmpty());
        // The first row's name serves as the key into value(), so this checks that the described
        // field also holds data.
        QVERIFY(!detail->value(detail->rows().first().toMap().value("name").toString()).isEmpty());

        // The decision must only ask for confirmation. A check that fails inside the callback
        // returns from the callback alone, and the state comparison below then stops this method
        // too.
        decide(detail);
        QCOMPARE(detail->state(), QStringLiteral("confirm"));
        detail->confirmYesHandler();
        QVERIFY(settle(detail));
        // The text is compared before the success flag, so a refusal shows the server's or
        // screen's own message in the failure output.
        QCOMPARE(detail->alert_detail(), successText);
        QVERIFY(detail->alert_success());
        detail->alertCloseHandler();

        // The list beneath is made anew and fetches again.
        list = qobject_cast<ListScreen *>(nav->top());
        QVERIFY(list);
        QCOMPARE(nav->topName(), listScreen);
        QVERIFY(settle(list));
        QStringList after;
        for (int i = 0; i < list->rows()->count(); ++i)
            after << IdValue::text(list->rows()->rowAt(i).value(idField));
        // Row 0 was the one clicked, so before.first() is the id of the decided document.
        QVERIFY2(!after.contains(before.first()), qPrintable(before.first() + " is still listed"));
        // With ids A, B, C before, A must be gone and two must remain; losing a second document or
        // gaining a new one fails here.
        QCOMPARE(after.size(), before.size() - 1);
    }

    // Presses the first choice offered in the first choice row. The handler is given the choice's
    // own number from the row data, not its position.
    static void takeFirstChoice(ApprovalDetail *detail)
    {
        auto *wf = qobject_cast<WorkflowDetail *>(detail);
        QVERIFY(wf);
        QVERIFY(!wf->choiceRow1().isEmpty());
        wf->choiceButtonClickHandler(wf->choiceRow1().first().toMap().value("number").toInt());
    }

private slots:
    // If a check fails here, Qt Test skips the test methods but still runs cleanupTestCase, so the
    // resets there have to cope with a navigator that was not yet created.
    void initTestCase()
    {
        env.reset(new TestEnvironment);
        // The address is read only after a successful start, and call() depends on it from then
        // on.
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        address = server.address();

        // Registration and sign-in as the login screen makes them; the shared state is
        // then filled as a successful sign-in fills it.
        const QJsonObject registered = call(
            QStringLiteral("companyRegister"),
            {{QStringLiteral("cust_id"), QStringLiteral("DEMO01")}, ServerRequest::secretField()});
        QVERIFY(ServerRequest::isSuccess(registered));
        const QJsonObject company = registered.value("company_list").toArray().first().toObject();
        const QString compId = IdValue::text(company.value("comp_id"));
        const QJsonObject signedIn =
            call(QStringLiteral("authenticationWithMenu"),
                 {{QStringLiteral("username"), QStringLiteral("manager")},
                  {QStringLiteral("password"), PasswordCodec::encode(demoPassword())},
                  {QStringLiteral("comp_id"), compId},
                  ServerRequest::secretField()});
        QVERIFY2(ServerRequest::isSuccess(signedIn), signedIn.value("message").toString().toUtf8());
        share()->setServer(address);
        share()->setComp_id(compId);
        const QString userDir = signedIn.value("user_program_dir").toString();
        // The user's own directory wins; the company's is used only when the sign-in reply gives
        // none.
        share()->setProgram_dir(userDir.isEmpty() ? company.value("comp_program_dir").toString()
                                                  : userDir);
        share()->setUser_no(*IdValue::asNumber(signedIn.value("user_no")));
        share()->setUser_role(*IdValue::asNumber(signedIn.value("user_role")));

        nav.reset(new Navigator);
        ApprovalScreens::registerAll(*nav);
        // Screens that ApprovalScreens does not register are stood in for by a stub, so the rest
        // of the application's screens are not needed here.
        nav->setFallback(QUrl(), [](Navigator *n, const QVariant &d) -> Screen * {
            return new StubScreen(n, d);
        });
        // Lies at the bottom of the stack, so popToBottom has a screen to return to.
        nav->push(QStringLiteral("MainMenu_view"));
    }

    void cleanupTestCase()
    {
        // The navigator goes before the environment it was created under, the reverse of
        // initTestCase.
        nav.reset();
        env.reset();
    }

    void approveAWorkflowDocument()
    {
        decideFirstRow(QStringLiteral("WFList_View"), QStringLiteral("wf_id"), takeFirstChoice,
                       QStringLiteral("Workflow Run Successful."));
    }

    void approveAMasterDocument()
    {
        decideFirstRow(QStringLiteral("MasterWFList_View"), QStringLiteral("wf_id"),
                       takeFirstChoice, QStringLiteral("Workflow Run Successful."));
    }

    // Leave has no choice row to press: the decision is a remark and the approve button, and the
    // ids come from lv_id rather than wf_id.
    void approveALeaveApplication()
    {
        decideFirstRow(
            QStringLiteral("ELeaveList_View"), QStringLiteral("lv_id"),
            [](ApprovalDetail *detail) {
                auto *leave = qobject_cast<ELeaveDetail_View *>(detail);
                QVERIFY(leave);
                // Set before the click, so the remark is already in place when the approval is
                // prepared.
                leave->setTxtRemark(QStringLiteral("Approved, enjoy."));
                leave->approveButtonClickHandler();
            },
            QStringLiteral("E-leave Approval Successful."));
    }

private:
    // Members are destroyed in reverse order, so even without cleanupTestCase the navigator would
    // go first and the environment last.
    std::unique_ptr<TestEnvironment> env;
    // The program to start comes from a macro set by the build. It must expand to a string literal
    // for QStringLiteral to accept it.
    DemoServerProcess server{ QStringLiteral(REVEZ_DEMO_SERVER) };
    QString address;
    std::unique_ptr<Navigator> nav;
};

QTEST_GUILESS_MAIN(TestE2eApprovals)
#include "tst_e2e_approvals.moc"
