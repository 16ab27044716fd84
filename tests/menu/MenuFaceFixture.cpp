/*
 * Builds a main menu over a stub for the face tests. Each open() makes a new navigator,
 * initializes and refills the shared record, and then pushes MainMenu_view; the queries give an
 * empty name or 0 before that.
 */
#include "MenuFaceFixture.h"

#include "MenuScreens.h"
#include "ModelLocator.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QJsonArray>

MenuFaceFixture::MenuFaceFixture() = default;

MenuFaceFixture::~MenuFaceFixture() = default;

QObject *MenuFaceFixture::open(const QVariantList &menu)
{
    m_nav.reset(new Navigator);
    // Retired screens stay until the face that shows them has gone.
    m_nav->setViewAttached(true);
    MenuScreens::registerAll(*m_nav);
    m_nav->setFallback(
        QUrl(), [](Navigator *n, const QVariant &d) -> Screen * { return new StubScreen(n, d); });
    m_nav->push(QStringLiteral("Bottom"));
    ShareData *share = ModelLocator::instance()->shareData();
    // Comes before the setters, which would otherwise work on the record as the last open() left
    // it.
    share->initialize();
    share->setCompany_name(QStringLiteral("Head office"));
    share->setUsername(QStringLiteral("ann"));
    share->setRole_name(QStringLiteral("Manager"));
    share->setMenu(QJsonArray::fromVariantList(menu));
    m_nav->push(QStringLiteral("MainMenu_view"));
    return m_nav->top();
}

QString MenuFaceFixture::topName() const
{
    return m_nav ? m_nav->topName() : QString();
}

int MenuFaceFixture::depth() const
{
    return m_nav ? m_nav->depth() : 0;
}
