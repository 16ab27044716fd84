#include "AccessibleProbe.h"
#include "TestEnvironment.h"
#include "Units.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "revez_qml_plugins.h"

// The date selector's face offscreen, with a probe of what screen readers get and a
// density that makes one layout unit 1.5 pixels.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup() { Units::instance()->setDensity(360, 1); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("Revez.Test", 1, 0, "Probe", &m_probe);
    }

private:
    TestEnvironment m_env;
    AccessibleProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_dateselector_face, Setup)

#include "tst_dateselector_face.moc"
