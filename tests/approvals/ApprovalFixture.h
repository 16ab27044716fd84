#pragma once

#include "ApprovalScreens.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "ScriptedServer.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QJsonObject>
#include <QTest>

// The approval screens on a navigator over a main menu stand-in, signed in to a scripted
// server as user 15 with role 3 in company "C1".
class ApprovalFixture
{
public:
    ApprovalFixture()
    {
        started = server.start();
        ShareData *share = ModelLocator::instance()->shareData();
        share->setServer(server.address());
        share->setComp_id(QStringLiteral("C1"));
        share->setUser_no(15);
        share->setUser_role(3);
        share->setProgram_dir(QStringLiteral("PD"));
        nav.setFallback(QUrl(), [](Navigator *n, const QVariant &d) -> Screen * {
            return new StubScreen(n, d);
        });
        ApprovalScreens::registerAll(nav);
        nav.push(QStringLiteral("MainMenu_view"));
    }

    template<typename T>
    T *open(const QString &name, const QJsonObject &row = QJsonObject())
    {
        nav.push(name, row.isEmpty() ? QVariant() : QVariant(row));
        return qobject_cast<T *>(nav.top());
    }

    // Waits for the request that is out to be answered.
    static bool settle(Screen *screen, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([screen] { return screen->state() != QLatin1String("loading"); },
                               timeoutMs);
    }

    QStringList names() const { return server.last().names(); }

    TestEnvironment env;
    ScriptedServer server;
    Navigator nav;
    bool started = false;
};
