#pragma once

#include "AccessibleProbe.h"
#include "SignedInFixture.h"
#include "TestEnvironment.h"
#include "Units.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

// What a face test's executable stands on: test paths and a private data folder, a
// density that makes one layout unit 1.5 pixels, the project's modules on the import
// path, and the signed-in fixture over the given screens as the QML singleton `Fixture`
// of Revez.TestSupport, with `Probe` (what screen readers get, AccessibleProbe) beside it.
// The QML side: tests/support/qml/FaceTestCase.qml.
//
//     REVEZ_FACE_TEST_MAIN(tst_approvalfaces, ApprovalScreens::registerAll)
class FaceTestSetup : public QObject
{
    Q_OBJECT

public:
    explicit FaceTestSetup(const SignedInFixture::Registrar &registerScreens,
                           const QString &bottom = QStringLiteral("MainMenu_view"))
        : m_fixture(registerScreens, bottom)
    {
        Units::instance()->setDensity(360, 1);
        qmlRegisterSingletonInstance("Revez.TestSupport", 1, 0, "Fixture", &m_fixture);
        qmlRegisterSingletonInstance("Revez.TestSupport", 1, 0, "Probe", &m_probe);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    void cleanupTestCase() { m_fixture.release(); }

private:
    TestEnvironment m_env;
    SignedInFaceFixture m_fixture;
    AccessibleProbe m_probe;
};

#define REVEZ_FACE_TEST_MAIN(name, registrar)                                                  \
    class name##Setup : public FaceTestSetup                                                   \
    {                                                                                          \
    public:                                                                                    \
        name##Setup() : FaceTestSetup(registrar) { }                                           \
    };                                                                                         \
    QUICK_TEST_MAIN_WITH_SETUP(name, name##Setup)
