#include "AppLock.h"
#include "TestEnvironment.h"
#include "Units.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QTimer>
#include <QtQuickTest/quicktest.h>

#include "revez_qml_plugins.h"

// The app's lock with the PIN "2468" set, read afresh as at a start (so it asks), as the
// app's one lock (ModelLocator.appLock), over the test environment's store and clock.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
        : m_lock(m_env.dataDir() + QStringLiteral("/store"), m_env.vault, m_env.clock)
    {
        Units::instance()->setDensity(360, 1);
    }
    ~Setup() override { AppLock::install(nullptr); }

public slots:
    void applicationAvailable()
    {
        QEventLoop loop;
        connect(&m_lock, &AppLock::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        m_lock.setPin(QStringLiteral("2468"), QStringLiteral("2468"));
        loop.exec();
        m_lock.load();
        AppLock::install(&m_lock);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    TestEnvironment m_env;
    AppLock m_lock;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_applock_face, Setup)

#include "tst_applock_face.moc"
