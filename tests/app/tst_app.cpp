/*
 * Checks the application shell, its size mode and counting, the density units, the fonts and the
 * way from the splash to the company screen. The tests that go through the splash first seed the
 * local store, then push Init_View on a navigator of their own and let the event loop run until
 * the next screen is on top. Units is reached through a shared instance, so a test that depends on
 * the density sets it first.
 */
#include "CompanySelect_View.h"
#include "Init_View.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "Platform.h"
#include "PlatformDoubles.h"
#include "RevezEzazidv1.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "Units.h"
#include "WaitingCounts.h"
#include "cls_LocalStore.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

class TestApp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test and each data row. Since cleanup has emptied
    // env, the old environment is gone before the next one is built; reset(new ...) alone would
    // build the new one first.
    void init() { env.reset(new TestEnvironment); }
    void cleanup() { env.reset(); }

    // The rows sit on both sides of two height limits: 700 in portrait and 400 in landscape.
    // Height 650 is "big" at width 1000 but "small" at width 600, so the orientation has to count.
    // The square of 699 is "small", so it goes by the portrait limit; by the landscape one it
    // would be "big".
    void sizeMode_data()
    {
        QTest::addColumn<qreal>("w");
        QTest::addColumn<qreal>("h");
        QTest::addColumn<QString>("mode");
        QTest::newRow("portrait 699") << 400.0 << 699.0 << "small";
        QTest::newRow("portrait 700") << 400.0 << 700.0 << "big";
        QTest::newRow("landscape 399") << 800.0 << 399.0 << "small";
        QTest::newRow("landscape 400") << 800.0 << 400.0 << "big";
        QTest::newRow("landscape 650") << 1000.0 << 650.0 << "big";
        QTest::newRow("portrait 650") << 600.0 << 650.0 << "small";
        QTest::newRow("square 699") << 699.0 << 699.0 << "small";
    }
    void sizeMode()
    {
        QFETCH(qreal, w);
        QFETCH(qreal, h);
        QFETCH(QString, mode);
        QCOMPARE(RevezEzazidv1::decideSizeMode(w, h), mode);
    }

    void sizeModeIsDecidedOnce()
    {
        Units::instance()->setDensity(240, 1); // one unit = one pixel
        RevezEzazidv1 shell;
        shell.applicationCreated(400, 690);
        QCOMPARE(ModelLocator::instance()->shareData()->size_mode(), QStringLiteral("small"));
        // On its own, 400 by 2000 would be "big", so "small" below shows that the first call's
        // answer was kept.
        shell.applicationCreated(400, 2000); // turning later changes nothing
        QCOMPARE(ModelLocator::instance()->shareData()->size_mode(), QStringLiteral("small"));
        QCOMPARE(shell.navigator()->topName(), QStringLiteral("Init_View"));
    }

    // Only the running application counts what waits (main() starts it): a shell alone
    // asks nothing. Started, it counts the four lists and notifies through the platform.
    void countingIsTheRunningAppsOwn()
    {
        RecordingNotifier notifier;
        Platform::setNotifier(&notifier);
        {
            // The inner block destroys the shell while the notifier is still installed; the
            // notifier, a local object, is taken out of Platform only afterwards.
            RevezEzazidv1 shell;
            QVERIFY(!WaitingCounts::current());
            shell.startCounting(nullptr);
            QVERIFY(shell.counts());
            QCOMPARE(WaitingCounts::current(), shell.counts());
            QStringList types = shell.counts()->types();
            // Sorted so that the comparison doesn't depend on the order in which the lists are
            // held.
            types.sort();
            QCOMPARE(types,
                     QStringList({"broadcast_message", "eleave", "master_workflow", "workflow"}));
            // Compared with the real application state, since a test run may or may not have an
            // active window.
            QCOMPARE(shell.counts()->foreground(),
                     QGuiApplication::applicationState() == Qt::ApplicationActive);
        }
        QVERIFY(!WaitingCounts::current());
        Platform::setNotifier(nullptr);
    }

    void unitsFollowTheDensity()
    {
        Units::instance()->setDensity(480, 2);
        // 100 units at 480 are 100 * 480 / 240 = 200 device pixels, and a ratio of 2 brings them
        // back to 100. With a ratio of 1, 90 units give 180, and units() undoes that.
        QCOMPARE(Units::instance()->px(100), 100.0);
        Units::instance()->setDensity(480, 1);
        QCOMPARE(Units::instance()->px(90), 180.0);
        QCOMPARE(Units::instance()->units(180), 90.0);
    }

    void fontsAreEmbedded()
    {
        const QStringList families = RevezEzazidv1::registerFonts();
        for (const char *f : {"PRASANMIT", "RobotoRegular", "RobotoBold"})
            QVERIFY2(families.contains(QString::fromLatin1(f)), f);
        const QStringList styles = QFontDatabase::styles(QStringLiteral("PRASANMIT"));
        QVERIFY2(styles.size() >= 4, qPrintable(styles.join(',')));
    }

    void splashPrunesThenGivesWayAfter1500ms()
    {
        const qint64 now = env->clock.nowMs();
        cls_LocalStore store;
        store.writeCompanies(
            QJsonObject {{"company_name", "A"}, {"server_address", "h"}, {"cust_id", "C"}});
        // "old" is one millisecond past the login lifetime and "edge" exactly at it: only a login
        // older than the lifetime is dropped.
        store.writeLogin(
            "C", "h",
            QJsonArray {
                QJsonObject {{"username", "old"},
                             {"comp_id", 1},
                             {"last_login", double(now - cls_LocalStore::kLoginLifetimeMs - 1)}},
                QJsonObject {{"username", "edge"},
                             {"comp_id", 2},
                             {"last_login", double(now - cls_LocalStore::kLoginLifetimeMs)}}});
        Navigator nav;
        RevezEzazidv1::registerScreens(nav);
        QElapsedTimer clock;
        // Started before the push, so the measured time covers the whole splash.
        clock.start();
        nav.push("Init_View");
        // Pruned before anything else happens.
        const QJsonArray left = store.readLogin("C", "h");
        // No event loop has run since the push, so the prune must have happened within it.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().toObject().value("username").toString(), QStringLiteral("edge"));
        QCOMPARE(nav.topName(), QStringLiteral("Init_View"));
        QTRY_COMPARE_WITH_TIMEOUT(nav.topName(), QStringLiteral("CompanySelect_View"), 5000);
        // The 20 ms of slack allow for a timer that fires a little early.
        QVERIFY(clock.elapsed() >= Init_View::kSplashMs - 20);
        QCOMPARE(nav.depth(), 1); // nothing beneath to go back to
        nav.backKey();
        QCOMPARE(nav.topName(), QStringLiteral("CompanySelect_View"));
    }

    // The key may come late (a keychain that asks, or one locked): the splash does not wait
    // for it, and the prune runs once it is there, before the profiles are read.
    void pruneWaitsForALateKey()
    {
        const double old = double(env->clock.nowMs() - cls_LocalStore::kLoginLifetimeMs - 1);
        cls_LocalStore store;
        store.writeCompanies(
            QJsonObject {{"company_name", "A"}, {"server_address", "h"}, {"cust_id", "C"}});
        store.writeLogin("C", "h",
                         QJsonArray {QJsonObject {{"username", "old"}, {"last_login", old}}});
        // Locked only after the records are written, so the expired login is already in the store
        // when the splash starts.
        env->vault.lock();
        Navigator nav;
        RevezEzazidv1::registerScreens(nav);
        nav.push("Init_View");
        QTRY_COMPARE_WITH_TIMEOUT(nav.topName(), QStringLiteral("CompanySelect_View"), 5000);
        auto *companies = qobject_cast<CompanySelect_View *>(nav.top());
        QVERIFY(companies);
        QTRY_VERIFY(companies->locked());
        env->vault.unlock();
        companies->alertCloseHandler(); // "Try again"
        // The company profile stays although its only login is pruned.
        QTRY_COMPARE(companies->profileCount(), 1);
        QVERIFY(store.readLogin("C", "h").isEmpty());
        QCOMPARE(companies->state(), QStringLiteral("normal"));
    }

    void splashLogoProportions()
    {
        Navigator nav;
        Init_View splash(&nav, QVariant());
        splash.resizeHandler(400, 700);
        QCOMPARE(splash.logo1HeightRatio(), 0.6);
        QCOMPARE(splash.logo2WidthRatio(), 0.5);
        // The same splash is turned to landscape, so the ratios must follow the latest size,
        // unlike the size mode.
        splash.resizeHandler(700, 400);
        QCOMPARE(splash.logo1HeightRatio(), 0.7);
        QCOMPARE(splash.logo2WidthRatio(), 0.3);
    }

private:
    std::unique_ptr<TestEnvironment> env;
};

// Supplies main() and the application object whose event loop the waiting checks need. The include
// after it brings in the moc output, needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
