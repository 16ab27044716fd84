#include "CompanyScreens.h"
#include "CompanySelect_View.h"
#include "DemoServerProcess.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "Platform.h"
#include "ScriptedServer.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "TestCertificate.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTest>

// Signing in over TLS against the demo business server, serving a certificate that openssl
// makes for this run: a profile whose address is typed with "https://" registers, signs in
// and reaches the main menu while the device trusts the certificate; once it does not,
// registration stops with the alert that says the server's certificate is not trusted.
class TestE2eTls : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    TestCertificate certificate;
    DemoServerProcess server {QStringLiteral(REVEZ_DEMO_SERVER)};
    std::unique_ptr<Navigator> nav;

    ShareData *share() const { return ModelLocator::instance()->shareData(); }
    CompanySelect_View *companies() const { return qobject_cast<CompanySelect_View *>(nav->top()); }

private slots:
    void initTestCase()
    {
        env = std::make_unique<TestEnvironment>();
        QVERIFY2(certificate.make(), qPrintable(certificate.error()));
        server.setTls(certificate.certificateFile(), certificate.keyFile());
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        QVERIFY2(server.address().startsWith(QLatin1String("https://127.0.0.1:")),
                 qPrintable(server.address()));
    }
    void init()
    {
        nav = DemoServerProcess::stack({CompanyScreens::registerAll, MenuScreens::registerAll},
                                       QStringLiteral("CompanySelect_View"));
    }
    void cleanup() { nav.reset(); }
    void cleanupTestCase() { env.reset(); }

    void signsInOverTlsWithTheCertificateTrusted()
    {
        TrustedCertificate trusted(certificate.certificate());
        // The profile as a user types it in the editor.
        CompanySelect_View *select = companies();
        QVERIFY(select);
        QCOMPARE(select->profileCount(), 0);
        select->newButtonClickHandler();
        select->setTxtCompanyName(QStringLiteral("Secure Demo"));
        select->setTxtServerAddress(server.address());
        select->setTxtCustId(QStringLiteral("DEMO01"));
        select->saveButtonClickHandler();
        select->settingButtonHandler();
        QCOMPARE(select->state(), QStringLiteral("normal"));
        QCOMPARE(select->profileCount(), 1);

        QVERIFY2(server.signInOnScreens(*nav, QStringLiteral("manager")),
                 qPrintable(server.errorText()));
        QCOMPARE(share()->server(), server.address());
        QCOMPARE(share()->username(), QStringLiteral("manager"));
        QVERIFY(!share()->comp_id().isEmpty());
        QVERIFY(!share()->menu().isEmpty());
        auto *menu = qobject_cast<MainMenu_view *>(nav->top());
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Main Menu"));
        QVERIFY(menu->rows()->count() > 0);

        menu->logoutButtonHandler();
        menu->logoutYesHandler();
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(share()->comp_id(), QString());
    }

    void anUntrustedCertificateStopsTheRegistration()
    {
        // The connection opened while the certificate was trusted would be taken again.
        Platform::network()->clearConnectionCache();
        // Run alone, this case stores the https:// profile that the case before typed in.
        if (cls_LocalStore().readCompanies().isEmpty())
            server.storeProfile(QStringLiteral("Secure Demo"));
        nav = DemoServerProcess::stack({CompanyScreens::registerAll, MenuScreens::registerAll},
                                       QStringLiteral("CompanySelect_View"));
        // Held weakly: a registration that went through would replace it by the login.
        QPointer<CompanySelect_View> select = companies();
        QVERIFY(select);
        QCOMPARE(select->profileCount(), 1);
        select->companyListClickHandler(0);
        QTRY_VERIFY_WITH_TIMEOUT(!select || select->state() != QLatin1String("loading"),
                                 DemoServerProcess::kWaitMs);
        QVERIFY2(select, qPrintable(QStringLiteral("registered, now on ") + nav->topName()));
        QCOMPARE(select->state(), QStringLiteral("alert"));
        QCOMPARE(select->alert_detail(), ServerRequest::untrustedText());
        QVERIFY(select->alert_detail().contains(QLatin1String("certificate is not trusted")));
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(share()->server(), QString());
        // Closing it leaves the company selection as it was.
        select->alertCloseHandler();
        QCOMPARE(select->state(), QStringLiteral("normal"));
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
    }
};

QTEST_GUILESS_MAIN(TestE2eTls)
#include "tst_e2e_tls.moc"
