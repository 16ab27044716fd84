/*
 * Builds a one-screen test stage for the company list and lets a caller ask afterwards what
 * happened on it. The work is in open(), which readies the key vault, then the server, then the
 * store, and last the screen that reads them. The other calls act on that same server, navigator
 * and process-wide vault, and answer with an empty name or 0 while open() has not yet made them.
 */
#include "CompanyFaceFixture.h"

#include "CompanySelect_View.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QJsonObject>
#include <QTest>

#include "KeyVault.h"
#include "Platform.h"

CompanyFaceFixture::CompanyFaceFixture() = default;
CompanyFaceFixture::~CompanyFaceFixture() = default;

QObject *CompanyFaceFixture::open(const QStringList &names, bool keychainLocked)
{
    auto *vault = qobject_cast<MemoryKeyVault *>(&Platform::keyVault());
    if (!vault)
        return nullptr;
    // Any lock of an earlier test is undone first, as a new run of the app would find it.
    vault->unlock();
    vault->fetch();
    if (!QTest::qWaitFor([vault] { return vault->state() == KeyVault::State::Ready; }, 2000))
        return nullptr;
    // The server is made once and kept for later calls, whereas the navigator below is replaced
    // each time.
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
    // Locking waits until the profiles are written, and comes before the push so that the screen
    // is made against a locked vault.
    if (keychainLocked)
        vault->lock();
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

void CompanyFaceFixture::unlockKeychain()
{
    if (auto *vault = qobject_cast<MemoryKeyVault *>(&Platform::keyVault()))
        vault->unlock();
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
