/*
 * Lets the face tests drive real approval screens against a scripted server. A test queues
 * replies, opens a screen, and then reads the stack and the requests that were sent. The reset
 * builds the server before the navigator, because opening a screen may send a request at once.
 */
#include "FaceFixture.h"

#include "ApprovalScreens.h"
#include "ModelLocator.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QJsonObject>

FaceFixture::FaceFixture(QObject *parent)
    : QObject(parent)
{
    reset();
}

// Members go in reverse order of declaration, so the navigator and its screens go before the
// server.
FaceFixture::~FaceFixture() = default;

void FaceFixture::reset()
{
    // The old screens must go before their server is replaced. Pointers handed out by open() are
    // invalid from here on.
    m_navigator.reset();
    m_server = std::make_unique<ScriptedServer>();
    m_server->start();
    ShareData *share = ModelLocator::instance()->shareData();
    share->setSize_mode(QStringLiteral("big"));
    share->setServer(m_server->address());
    share->setComp_id(QStringLiteral("C1"));
    share->setUser_no(15);
    share->setUser_role(3);
    m_navigator = std::make_unique<Navigator>();
    m_navigator->setViewAttached(true);
    m_navigator->setFallback(
        QUrl(), [](Navigator *n, const QVariant &d) -> Screen * { return new StubScreen(n, d); });
    ApprovalScreens::registerAll(*m_navigator);
    m_navigator->push(QStringLiteral("MainMenu_view"));
}

QObject *FaceFixture::open(const QString &name, const QVariantMap &row)
{
    // An empty row is passed as an invalid QVariant, not as an empty object.
    m_navigator->push(name,
                      row.isEmpty() ? QVariant() : QVariant(QJsonObject::fromVariantMap(row)));
    return m_navigator->top();
}

void FaceFixture::queueJson(const QVariantMap &reply, int delayMs)
{
    m_server->queueJson(QJsonObject::fromVariantMap(reply), delayMs);
}

void FaceFixture::queueFault()
{
    m_server->queueFault(ScriptedServer::Fault::HttpError);
}

QString FaceFixture::topName() const
{
    return m_navigator->topName();
}

QVariantMap FaceFixture::topData() const
{
    const auto entries = m_navigator->entries();
    // A screen opened without a row also gives an empty map.
    return entries.isEmpty() ? QVariantMap()
                             : entries.constLast().data.toJsonObject().toVariantMap();
}

int FaceFixture::requestCount() const
{
    return m_server->count();
}

QString FaceFixture::lastPath() const
{
    return m_server->last().path;
}

QString FaceFixture::lastField(const QString &name) const
{
    return m_server->last().field(name);
}

void FaceFixture::setSizeMode(const QString &mode)
{
    ModelLocator::instance()->shareData()->setSize_mode(mode);
}
