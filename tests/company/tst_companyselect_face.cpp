#include "CompanyFaceFixture.h"
#include "TestEnvironment.h"
#include "revez_qml_plugins.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Test paths and doubles, then the fixture as the singleton `Fixture` of
// Revez.Test.Company.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup() { qmlRegisterSingletonInstance("Revez.Test.Company", 1, 0, "Fixture", &m_fixture); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }

private:
    TestEnvironment m_env;
    CompanyFaceFixture m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_companyselect_face, Setup)

#include "tst_companyselect_face.moc"
