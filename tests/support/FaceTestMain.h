#pragma once

#include "SignedInFixture.h"
#include "TestEnvironment.h"
#include "Units.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

// What a face test's executable stands on: test paths and a private data folder, a
// density that makes one layout unit 1.5 pixels, the project's modules on the import
// path, and the signed-in fixture over the given screens as the QML singleton `Fixture`
// of Revez.TestSupport. The QML side: tests/support/qml/FaceTestCase.qml.
//
//     REVEZ_FACE_TEST_MAIN(tst_approvalfaces, ApprovalScreens::registerAll)
//     REVEZ_FACE_TEST_MAIN_ON(tst_companyselect_face, CompanyScreens::registerAll, "")
//
// The second names the bottom screen ("" for none: the test opens the bottom itself).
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
};

#define REVEZ_FACE_TEST_MAIN_ON(name, registrar, bottom)                                           \
    class name##Setup : public FaceTestSetup                                                       \
    {                                                                                              \
    public:                                                                                        \
        name##Setup()                                                                              \
            : FaceTestSetup(registrar, QStringLiteral(bottom))                                     \
        { }                                                                                        \
    };                                                                                             \
    QUICK_TEST_MAIN_WITH_SETUP(name, name##Setup)

#define REVEZ_FACE_TEST_MAIN(name, registrar)                                                      \
    REVEZ_FACE_TEST_MAIN_ON(name, registrar, "MainMenu_view")
