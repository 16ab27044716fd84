/*
 * Starts the server, signs in as the manager and only then builds the stack, so a walk's screens
 * open with a session in place.
 */
#include "SignedInDemo.h"

#include "MenuScreens.h"

#include <QTest>

SignedInDemo::SignedInDemo(DemoServerProcess::Registrar area)
    : server(QStringLiteral(REVEZ_DEMO_SERVER))
    , m_area(std::move(area))
{ }

void SignedInDemo::initTestCase()
{
    env = std::make_unique<TestEnvironment>();
    prepare(*env);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QVERIFY2(server.signIn(QStringLiteral("manager")), qPrintable(server.errorText()));
    nav = DemoServerProcess::stack({MenuScreens::registerAll, m_area});
}

void SignedInDemo::cleanupTestCase()
{
    // Screens go before their environment.
    nav.reset();
    env.reset();
}
