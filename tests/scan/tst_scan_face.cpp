#include "ScanFaceFixture.h"
#include "TestEnvironment.h"
#include "Units.h"
#include "revez_qml_plugins.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Test paths and doubles, a phone's density, and the fixture as the singleton `Fixture`
// of Revez.Test.Scan.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        Units::instance()->setDensity(480, 1);
        qmlRegisterSingletonInstance("Revez.Test.Scan", 1, 0, "Fixture", &m_fixture);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    TestEnvironment m_env;
    ScanFaceFixture m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_scan_face, Setup)

#include "tst_scan_face.moc"
