#include "CompanySelect_View.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "Platform.h"
#include "ScriptedServer.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

class TestCompanySelect : public QObject
{
    Q_OBJECT

private:
    CompanySelect_View *screen() const { return qobject_cast<CompanySelect_View *>(nav->top()); }
    ShareData *share() const { return ModelLocator::instance()->shareData(); }

    void open()
    {
        nav.reset(new Navigator);
        nav->registerScreen<CompanySelect_View>("CompanySelect_View", QUrl());
        nav->registerScreen<StubScreen>("Login_View", QUrl());
        nav->push("CompanySelect_View");
        QVERIFY(screen());
    }

    void addProfile(const QString &name, const QString &server, const QString &cust)
    {
        cls_LocalStore().writeCompanies(QJsonObject{
                { "company_name", name }, { "server_address", server }, { "cust_id", cust } });
    }

    void fill(const QString &name, const QString &server, const QString &cust)
    {
        screen()->setTxtCompanyName(name);
        screen()->setTxtServerAddress(server);
        screen()->setTxtCustId(cust);
    }

private slots:
    void init()
    {
        env.reset(new TestEnvironment);
        server.reset(new ScriptedServer);
        QVERIFY(server->start());
    }
    void cleanup()
    {
        nav.reset();
        server.reset();
        env.reset();
    }

    void firstStartAddsTheFirstProfile()
    {
        open();
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany"));
        screen()->emptyCompanyCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        screen()->settingButtonHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QVERIFY(!screen()->custIdMasked());
        QVERIFY(!screen()->editButtonsVisible());
        fill("Head office", "10.0.0.5:8080", "C-77");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QVERIFY(screen()->custIdMasked());
        QVERIFY(screen()->editButtonsVisible());
        QCOMPARE(screen()->profileCount(), 1);
        QCOMPARE(screen()->currentProfile(), 0);
        const QVariantMap row = screen()->profileRows().first().toMap();
        QCOMPARE(row.value("company_name").toString(), QStringLiteral("Head office"));
        QCOMPARE(row.value("selected").toInt(), 1);
        QCOMPARE(screen()->txtCustId(), QStringLiteral("C-77")); // the form keeps the saved values
        const QJsonObject stored = cls_LocalStore().readCompanies().first().toObject();
        QCOMPARE(stored.value("server_address").toString(), QStringLiteral("10.0.0.5:8080"));
        QVERIFY(!stored.contains("selected"));
        QVERIFY(!stored.contains("index"));
    }

    void missingFieldIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("cust");
        QTest::newRow("no name") << "" << "host" << "C1";
        QTest::newRow("no server") << "A" << "" << "C1";
        QTest::newRow("no customer") << "A" << "host" << "";
    }
    void missingFieldIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, cust);
        open();
        screen()->settingButtonHandler();
        fill(name, address, cust);
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), QStringLiteral("Please fill in all information"));
        QCOMPARE(screen()->previous_state(), QStringLiteral("add"));
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->txtCompanyName() + screen()->txtServerAddress() + screen()->txtCustId(),
                 QString()); // re-entering "add" empties the form
        QVERIFY(cls_LocalStore().readCompanies().isEmpty());
    }

    void blanksCountAsFilled()
    {
        open();
        screen()->settingButtonHandler();
        fill(" ", " ", " ");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(cls_LocalStore().readCompanies().size(), 1);
    }

    void editKeepsRememberedSignIns()
    {
        addProfile("A", "old-host", "C1");
        cls_LocalStore().writeLogin("C1", "old-host",
                                    QJsonArray{ QJsonObject{ { "username", "ali" },
                                                             { "password", "pw" },
                                                             { "comp_id", 1 },
                                                             { "last_login", 5.0 } } });
        open();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(screen()->txtServerAddress(), QStringLiteral("old-host"));
        screen()->setTxtServerAddress("new-host");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(cls_LocalStore().readLogin("C1", "new-host").size(), 1);
    }

    void editAlertKeepsTheForm()
    {
        addProfile("A", "host", "C1");
        open();
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        screen()->setTxtCompanyName("");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->previous_state(), QStringLiteral("edit"));
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(screen()->txtServerAddress(), QStringLiteral("host"));
    }

    void deleteAndNew()
    {
        addProfile("A", "h1", "C1");
        addProfile("B", "h2", "C2");
        addProfile("C", "h3", "C3");
        open();
        screen()->settingButtonHandler();
        screen()->editListClickHandler(1);
        screen()->deleteButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->profileCount(), 2);
        const QJsonArray stored = cls_LocalStore().readCompanies();
        QCOMPARE(stored.at(0).toObject().value("company_name").toString(), QStringLiteral("A"));
        QCOMPARE(stored.at(1).toObject().value("company_name").toString(), QStringLiteral("C"));
        screen()->editListClickHandler(1);
        screen()->newButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->txtCompanyName(), QString());
        for (const QVariant &r : screen()->profileRows())
            QCOMPARE(r.toMap().value("selected").toInt(), 0);
    }

    void deletingTheOnlyProfileStaysInTheEditor()
    {
        addProfile("A", "h1", "C1");
        open();
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        screen()->deleteButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->profileCount(), 0);
        open(); // made anew: now the empty-company alert shows
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany"));
    }

    void editorClosesBySettingAndFingerMove()
    {
        addProfile("A", "h1", "C1");
        open();
        QSignalSpy in(screen(), &Screen::playSlideIn);
        screen()->settingButtonHandler();
        QVERIFY(!screen()->listEnabled());
        QCOMPARE(in.count(), 1);
        screen()->resizeHandler(900, 500);
        QCOMPARE(in.count(), 2);
        screen()->mainAreaMoveHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        screen()->slideOutFinished();
        QVERIFY(screen()->listEnabled());
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        screen()->settingButtonHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        QCOMPARE(screen()->txtCompanyName(), QString());
    }

    void registrationSucceeds()
    {
        addProfile("Head office", server->address(), "CUST 1&2");
        open();
        const QJsonObject reply{ { "code", "200" },
                                 { "company_list",
                                   QJsonArray{ QJsonObject{ { "comp_name", "X" }, { "comp_id", 1 } } } } };
        server->queueJson(reply);
        screen()->companyListClickHandler(0);
        QCOMPARE(screen()->state(), QStringLiteral("loading"));
        QTRY_COMPARE(nav->topName(), QStringLiteral("Login_View"));
        const auto r = server->last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/companyRegister"));
        QCOMPARE(r.names(), QStringList({ "cust_id", "app_secret" }));
        QCOMPARE(r.field("cust_id"), QStringLiteral("CUST 1&2"));
        QCOMPARE(nav->entries().last().data.toJsonObject(), reply);
        QCOMPARE(share()->server(), server->address());
        QCOMPARE(share()->cust_id(), QStringLiteral("CUST 1&2"));
        QCOMPARE(share()->company_name(), QStringLiteral("Head office"));
    }

    void registrationWithoutCompanyListStillPushes()
    {
        addProfile("A", server->address(), "C1");
        open();
        server->queueJson({ { "code", 200 } });
        screen()->companyListClickHandler(0);
        QTRY_COMPARE(nav->topName(), QStringLiteral("Login_View"));
    }

    void registrationFailures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << -1 << "Invalid CustId.";
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError) << "Unsuccessful, Please try again.";
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson) << "Unsuccessful, Please try again.";
    }
    void registrationFailures()
    {
        QFETCH(int, fault);
        QFETCH(QString, text);
        addProfile("A", server->address(), "C1");
        open();
        if (fault < 0)
            server->queueJson({ { "code", 404 }, { "message", "Unknown" } });
        else
            server->queueFault(ScriptedServer::Fault(fault));
        screen()->companyListClickHandler(0);
        QTRY_COMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), text);
        QCOMPARE(screen()->previous_state(), QStringLiteral("normal"));
        QCOMPARE(share()->server(), QString());
        QCOMPARE(nav->depth(), 1);
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
    }

    void tapOutsideTheRowsDoesNothing()
    {
        addProfile("A", server->address(), "C1");
        open();
        screen()->companyListClickHandler(-1);
        screen()->companyListClickHandler(1);
        screen()->editListClickHandler(-1);
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        QTest::qWait(50);
        QCOMPARE(server->count(), 0);
    }

    void backKey_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("exits");
        QTest::newRow("normal") << "normal" << true;
        QTest::newRow("loading") << "loading" << true;
        QTest::newRow("add") << "add" << false;
        QTest::newRow("edit") << "edit" << false;
        QTest::newRow("alert") << "alert" << false;
        QTest::newRow("emptyCompany") << "emptyCompany" << false;
    }
    void backKey()
    {
        QFETCH(QString, state);
        QFETCH(bool, exits);
        open();
        screen()->setState(state);
        QSignalSpy exit(nav.get(), &Navigator::exitRequested);
        nav->backKey();
        QCOMPARE(exit.count(), exits ? 1 : 0);
        QCOMPARE(screen()->state(), exits ? state : QStringLiteral("normal"));
    }

    void backKeyWhileRegisteringExits()
    {
        addProfile("A", server->address(), "C1");
        open();
        server->queueJson({ { "code", 200 } }, 300);
        screen()->companyListClickHandler(0);
        QSignalSpy exit(nav.get(), &Navigator::exitRequested);
        nav->backKey();
        QCOMPARE(exit.count(), 1);
    }

    void madeAnewResetsTheSharedRecord()
    {
        share()->setServer("s");
        share()->setComp_id("9");
        share()->setLast_menu("3");
        share()->setMenu(QJsonArray{ QJsonObject{ { "tmm_no", 1 } } });
        open();
        QCOMPARE(share()->server(), QString());
        QCOMPARE(share()->comp_id(), QString());
        QCOMPARE(share()->last_menu(), QString());
        QVERIFY(share()->menu().isEmpty());
    }

    void unreadableStoreIsToldOnce()
    {
        addProfile("A", "h", "C1");
        QDir dir(Platform::dataDir() + "/store");
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY2(!files.isEmpty(), "the store writes its entry as a file in the store folder");
        QFile f(dir.filePath(files.first()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a sealed entry");
        f.close();
        open();
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), CompanySelect_View::unreadableText());
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany"));
        open();
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany")); // told once
    }

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedServer> server;
    std::unique_ptr<Navigator> nav;
};

QTEST_GUILESS_MAIN(TestCompanySelect)
#include "tst_companyselect.moc"
