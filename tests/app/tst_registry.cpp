/*
 * Checks that the main menu, the screen registry and the QML resources agree with one another. The
 * data functions turn the menu's dispatch map and the registry's own name list into rows, and each
 * row's test registers the screens on a new navigator, asks it for the face and looks that file up
 * in the resources. The faces are looked up but not loaded.
 */
#include "MainMenu_view.h"
#include "Navigator.h"
#include "RevezEzazidv1.h"
#include "TestEnvironment.h"
#include "revez_qml_plugins.h"

#include <QFile>
#include <QSet>
#include <QTest>

// Every function type of the main menu opens a registered screen with a face, so that the
// placeholder never hides a misspelt name. The screens not built yet are named here; take
// a screen out of the set when it is registered, until the set is empty.
class TestRegistry : public QObject
{
    Q_OBJECT

    static QSet<QString> expectedMissing() { return {}; }

private slots:
    void everyMenuTypeReachesARegisteredScreen_data()
    {
        QTest::addColumn<QString>("screen");
        const auto screens = MainMenu_view::dispatchScreens();
        // An empty map would add no rows, so nothing would be checked below.
        QVERIFY(!screens.isEmpty());
        for (auto it = screens.cbegin(); it != screens.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.value();
    }
    void everyMenuTypeReachesARegisteredScreen()
    {
        QFETCH(QString, screen);
        Navigator nav;
        RevezEzazidv1::registerScreens(nav);
        // A name still in the set after its screen is registered fails here, which keeps the set
        // from going stale.
        if (expectedMissing().contains(screen)) {
            QVERIFY2(!nav.isRegistered(screen),
                     qPrintable(screen + " is registered now: take it out of expectedMissing()"));
            return;
        }
        QVERIFY2(nav.isRegistered(screen), qPrintable(screen + " has no registered screen"));
        const QUrl face = nav.faceOf(screen);
        // QFile wants the resource form of the path: qrc:/a/B.qml has the path /a/B.qml, which
        // becomes :/a/B.qml.
        QVERIFY2(QFile::exists(QLatin1Char(':') + face.path()), qPrintable(face.toString()));
    }

    void expectedMissingNamesAreMenuScreens()
    {
        const QList<QString> targets = MainMenu_view::dispatchScreens().values();
        for (const QString &name : expectedMissing())
            QVERIFY2(targets.contains(name), qPrintable(name + " is no screen of the menu"));
    }

    void everyRegisteredScreenHasItsFace_data()
    {
        QTest::addColumn<QString>("screen");
        Navigator nav;
        RevezEzazidv1::registerScreens(nav);
        const QStringList names = nav.registeredNames();
        // The rows come from the registry itself, so a dropped registration would merely remove
        // its row. These names must be present whatever else is registered.
        for (const char *name : {"Init_View", "CompanySelect_View", "Login_View", "MainMenu_view",
                                 "WFList_View", "WFDetail_View", "MasterWFList_View",
                                 "MasterWFDetail_View", "ELeaveList_View", "ELeaveDetail_View"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyRegisteredScreenHasItsFace()
    {
        QFETCH(QString, screen);
        Navigator nav;
        RevezEzazidv1::registerScreens(nav);
        QVERIFY(nav.isRegistered(screen));
        const QUrl face = nav.faceOf(screen);
        // The slash makes the whole file name count: without it MasterWFList_View.qml would pass
        // for WFList_View.
        QVERIFY2(face.path().endsWith(QLatin1Char('/') + screen + QStringLiteral(".qml")),
                 qPrintable(face.toString()));
        QVERIFY2(QFile::exists(QLatin1Char(':') + face.path()), qPrintable(face.toString()));
    }

private:
    TestEnvironment env;
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
