/*
 * Calls the handlers of the company selection, login and main menu screens in turn, on one
 * Navigator and against one server process. The slots depend on their order: the refused sign-in
 * returns to the company selection, the accepted one stores its login and logs out, and the last
 * reads that stored login back. A slot therefore has to end on the company selection, where
 * register_() starts. What a sign-in leaves is read from the ShareData that ModelLocator holds.
 */
#include "CompanyScreens.h"
#include "CompanySelect_View.h"
#include "DemoServerProcess.h"
#include "Login_View.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QJsonArray>
#include <QTest>

#include <cmath>

// From the demo profile through registration and sign-in as the seeded manager down the
// menu tree, and out again by the logout, against the demo business server as the app
// would meet it.
class TestE2eLoginMenu : public QObject
{
    Q_OBJECT

private:
    ShareData *share() const { return ModelLocator::instance()->shareData(); }
    template<typename T>
    T *top() const
    {
        // Null when the top screen is of another type, so a caller that uses the result at once
        // must know which screen is up.
        return qobject_cast<T *>(nav->top());
    }

    QStringList rowNames() const
    {
        QStringList out;
        for (const QJsonValue &v : top<MainMenu_view>()->level())
            out.append(v.toObject().value("tmm_name").toString());
        return out;
    }

    // A failed QVERIFY2 returns from tap() alone; the slot that called it goes on to its next
    // line.
    void tap(const QString &name)
    {
        QVERIFY2(server.openMenu(*nav, name), qPrintable(server.errorText()));
    }

    // Registration of the demo profile, up to the login screen.
    void register_()
    {
        QVERIFY(top<CompanySelect_View>());
        QCOMPARE(top<CompanySelect_View>()->profileCount(), 1);
        top<CompanySelect_View>()->companyListClickHandler(0);
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("Login_View"), 10000);
    }

private slots:
    void initTestCase()
    {
        env.reset(new TestEnvironment);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        address = server.address();
        server.storeProfile(QStringLiteral("Demo Company"));
        nav = DemoServerProcess::stack({CompanyScreens::registerAll, MenuScreens::registerAll},
                                       QStringLiteral("CompanySelect_View"));
    }

    void cleanupTestCase()
    {
        // The screens go before the environment they ran in.
        nav.reset();
        env.reset();
    }

    void wrongPasswordIsRefusedWithTheServersMessage()
    {
        register_();
        Login_View *login = top<Login_View>();
        QCOMPARE(login->companyNames().size(), 2);
        login->setTxtUsername(QStringLiteral("manager"));
        // The suffix makes the text differ from the right password, whatever that is.
        login->setTxtPassword(DemoServerProcess::password() + QStringLiteral("-wrong"));
        login->loginButtonClickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(login->state(), QStringLiteral("alert"), 10000);
        QVERIFY(!login->alert_detail().isEmpty());
        QCOMPARE(share()->comp_id(), QString());
        login->alertCloseHandler();
        // Brings the stack back to where the next slot's register_() begins.
        nav->backKey();
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
    }

    void signInAndWalkToASecondLevelFolder()
    {
        register_();
        Login_View *login = top<Login_View>();
        QCOMPARE(share()->cust_id(), QStringLiteral("DEMO01"));
        login->spiCompanySelectionChangeHandler(0);
        login->setTxtUsername(QStringLiteral("manager"));
        login->setTxtPassword(DemoServerProcess::password());
        // Keep has to be set before the click: the stored login checked below and the whole of the
        // last slot rest on it.
        login->setChkKeep(true);
        login->loginButtonClickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("MainMenu_view"), 10000);

        QVERIFY(!share()->comp_id().isEmpty());
        QCOMPARE(share()->username(), QStringLiteral("manager"));
        // NaN compares unequal even to itself, so only isnan can tell that a number is there.
        QVERIFY(!std::isnan(share()->user_no()));
        QVERIFY(!std::isnan(share()->user_role()));
        QVERIFY(!share()->role_name().isEmpty());
        QVERIFY(!share()->menu().isEmpty());
        QCOMPARE(cls_LocalStore().readLogin("DEMO01", address).size(), 1);

        QCOMPARE(top<MainMenu_view>()->title(), QStringLiteral("Main Menu"));
        QVERIFY(rowNames().contains(QStringLiteral("Reports")));
        QVERIFY(!rowNames().contains(QStringLiteral("Back")));
        tap(QStringLiteral("Reports"));
        QCOMPARE(rowNames().first(), QStringLiteral("Back"));
        tap(QStringLiteral("Sales Reports"));
        QCOMPARE(top<MainMenu_view>()->title(), QStringLiteral("Sales Reports"));
        QCOMPARE(rowNames().first(), QStringLiteral("Back"));
        QVERIFY(rowNames().contains(QStringLiteral("Store Sales")));

        // A report leaf opens its screen with the record; coming back shows its level.
        const QStringList salesLevel = rowNames();
        tap(QStringLiteral("Monthly Sales"));
        QCOMPARE(nav->topName(), QStringLiteral("RptQuery_View"));
        QCOMPARE(nav->entries().last().data.toJsonObject().value("tmm_name").toString(),
                 QStringLiteral("Monthly Sales"));
        nav->backKey();
        QCOMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        // The whole list is compared, so the same rows in another order would fail too.
        QCOMPARE(rowNames(), salesLevel);
        QCOMPARE(top<MainMenu_view>()->title(), QStringLiteral("Sales Reports"));

        // Up by the back key to the top, where going back asks for the logout.
        nav->backKey();
        // Two presses, as two levels were entered: Sales Reports to Reports, then Reports to the
        // top.
        nav->backKey();
        QVERIFY(!rowNames().contains(QStringLiteral("Back")));
        nav->backKey();
        QCOMPARE(top<MainMenu_view>()->state(), QStringLiteral("logout"));
        top<MainMenu_view>()->logoutYesHandler();
        // Login and menu are both gone; only the company selection is left.
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(share()->comp_id(), QString());
        QVERIFY(share()->menu().isEmpty());
    }

    void rememberedSignInIsFilledInNextTime()
    {
        register_();
        Login_View *login = top<Login_View>();
        login->spiCompanySelectionChangeHandler(0);
        // Nothing is typed here: the texts come from the login stored by the slot before, for the
        // company at index 0.
        QCOMPARE(login->txtUsername(), QStringLiteral("manager"));
        QCOMPARE(login->txtPassword(), DemoServerProcess::password());
        QVERIFY(login->chkKeep());
        // The other company has none.
        login->spiCompanySelectionChangeHandler(1);
        // Name and tick are cleared with the change, so the first company's login does not stay in
        // the fields.
        QCOMPARE(login->txtUsername(), QString());
        QVERIFY(!login->chkKeep());
    }

private:
    std::unique_ptr<TestEnvironment> env;
    // The macro must expand to a string literal, since QStringLiteral takes nothing else.
    DemoServerProcess server {QStringLiteral(REVEZ_DEMO_SERVER)};
    QString address;
    std::unique_ptr<Navigator> nav;
};

QTEST_GUILESS_MAIN(TestE2eLoginMenu)
#include "tst_e2e_login_menu.moc"
