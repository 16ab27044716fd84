#include "CompanyFaceFixture.h"

#include "CompanySelect_View.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QJsonObject>

CompanyFaceFixture::CompanyFaceFixture() = default;
CompanyFaceFixture::~CompanyFaceFixture() = default;

QObject *CompanyFaceFixture::open(const QStringList &names)
{
    if (!m_server) {
        m_server.reset(new ScriptedServer);
        m_server->start();
    }
    cls_LocalStore store;
    while (!store.readCompanies().isEmpty())
        store.deleteCompany(0);
    for (const QString &name : names) {
        store.writeCompanies({ { "company_name", name },
                               { "server_address", m_server->address() },
                               { "cust_id", "C-" + name } });
    }
    m_nav.reset(new Navigator);
    m_nav->setViewAttached(true);
    m_nav->registerScreen<CompanySelect_View>("CompanySelect_View", QUrl());
    m_nav->setFallback(QUrl(), [](Navigator *n, const QVariant &d) -> Screen * {
        return new StubScreen(n, d);
    });
    m_nav->push(QStringLiteral("CompanySelect_View"));
    return m_nav->top();
}

QString CompanyFaceFixture::topName() const
{
    return m_nav ? m_nav->topName() : QString();
}

int CompanyFaceFixture::requestCount() const
{
    return m_server ? m_server->count() : 0;
}

int CompanyFaceFixture::storedCount() const
{
    return int(cls_LocalStore().readCompanies().size());
}

void CompanyFaceFixture::queueRegistration(int code)
{
    if (m_server)
        m_server->queueJson({ { "code", code } }, 150);
}
