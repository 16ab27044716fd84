#include "MenuFaceFixture.h"
#include "TestEnvironment.h"
#include "revez_qml_plugins.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Test paths and doubles, then the fixture as the singleton `Fixture` of Revez.Test.Menu.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup() { qmlRegisterSingletonInstance("Revez.Test.Menu", 1, 0, "Fixture", &m_fixture); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    TestEnvironment m_env;
    MenuFaceFixture m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_menu_face, Setup)

#include "tst_menu_face.moc"
