#include "FaceFixture.h"
#include "TestEnvironment.h"
#include "Units.h"
#include "revez_qml_plugins.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Test paths and a private data folder, a density that makes one layout unit 1.5 pixels,
// and the fixture that makes real approval screens for the faces.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        Units::instance()->setDensity(360, 1);
        qmlRegisterSingletonInstance("Revez.ApprovalsTest", 1, 0, "Fixture", &m_fixture);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    void cleanupTestCase() { m_fixture.reset(); }

private:
    TestEnvironment m_env;
    FaceFixture m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_approvalfaces, Setup)

#include "tst_approvalfaces.moc"
