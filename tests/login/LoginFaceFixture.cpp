/*
 * Builds the state a login face test needs and offers it to the test as invokable calls. open()
 * stores a profile, replaces the navigator, fills the shared record and pushes Login_View last, so
 * everything is in place when that screen is created. The other calls read the navigator and the
 * scripted server, and answer with an empty text or 0 before the first open().
 */
#include "LoginFaceFixture.h"

#include "CompanyScreens.h"
#include "ModelLocator.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QJsonArray>
#include <QJsonObject>

LoginFaceFixture::LoginFaceFixture() = default;

LoginFaceFixture::~LoginFaceFixture() = default;

QObject *LoginFaceFixture::open(const QVariantList &companies, const QVariantList &logins)
{
    // Made here, once the application (and its event loop) exists.
    if (!m_server) {
        m_server.reset(new ScriptedServer);
        m_server->start();
    }
    // Each open uses a profile of its own, so remembered sign-ins do not carry over.
    const QString cust = QStringLiteral("C") + QString::number(++m_profiles);
    cls_LocalStore store;
    store.writeCompanies({{"company_name", "Head office"},
                          {"server_address", m_server->address()},
                          {"cust_id", cust}});
    // The sign-ins are filed under the same cust_id and address that the shared record gets below,
    // C1 on the first open and C2 on the second.
    store.writeLogin(cust, m_server->address(), QJsonArray::fromVariantList(logins));

    m_nav.reset(new Navigator);
    // Retired screens stay until the face that shows them has gone.
    m_nav->setViewAttached(true);
    CompanyScreens::registerAll(*m_nav);
    m_nav->setFallback(
        QUrl(), [](Navigator *n, const QVariant &d) -> Screen * { return new StubScreen(n, d); });
    m_nav->push(QStringLiteral("Bottom"));
    ShareData *share = ModelLocator::instance()->shareData();
    share->setCompany_name(QStringLiteral("Head office"));
    share->setServer(m_server->address());
    share->setCust_id(cust);
    const QJsonObject registration {{"code", 200},
                                    {"company_list", QJsonArray::fromVariantList(companies)}};
    m_nav->push(QStringLiteral("Login_View"), QVariant(registration));
    return m_nav->top();
}

QString LoginFaceFixture::topName() const
{
    return m_nav ? m_nav->topName() : QString();
}

int LoginFaceFixture::requestCount() const
{
    // The server is kept from one open() to the next, so a new open() does not restart the count.
    return m_server ? m_server->count() : 0;
}

QString LoginFaceFixture::lastField(const QString &name) const
{
    return m_server ? m_server->last().field(name) : QString();
}
