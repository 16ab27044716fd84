#include "TestEnvironment.h"
#include "TestScreen.h"
#include "Units.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "revez_qml_plugins.h"

// Test paths, a fresh shared state in size mode "big", a density that makes one layout
// unit 1.5 pixels (so a size that skips the unit conversion shows), and the recording
// screen logic.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        Units::instance()->setDensity(360, 1);
        qmlRegisterType<TestScreen>("Revez.Test", 1, 0, "TestScreen");
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    TestEnvironment m_env;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ui, Setup)

#include "tst_ui.moc"
