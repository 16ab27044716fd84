#include "DemoServerProcess.h"
#include "MainMenu_view.h"
#include "Navigator.h"
#include "RevezEzazidv1.h"
#include "RptDetail_View.h"
#include "RptQuery_View.h"
#include "TavroWebViewBase.h"
#include "TestEnvironment.h"
#include "WebTestMain.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "revez_qml_plugins.h"

// The app's own window against the demo business server: signed in as the manager, the
// main menu opens a report query, a date is picked in the selector and the report for the
// range loads in the web view; back shows the form with its preset range again; a menu
// report opens straight in the viewer.
class TestE2eReports : public QObject
{
    Q_OBJECT

    static constexpr int kWaitMs = 30000;
    // A page: the web engine's first start on a machine under load takes long.
    static constexpr int kPageMs = 90000;

    std::unique_ptr<TestEnvironment> env;
    DemoServerProcess demo {QStringLiteral(REVEZ_DEMO_SERVER)};
    std::unique_ptr<RevezEzazidv1> shell;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;

    Navigator *nav() const { return shell->navigator(); }
    template<typename T>
    T *top() const
    {
        return qobject_cast<T *>(nav()->top());
    }

    // The one shown item of that name, once the face that left has gone.
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = nullptr;
        const bool one = QTest::qWaitFor(
            [&] {
                int shown = 0;
                QList<QQuickItem *> pending {window->contentItem()};
                while (!pending.isEmpty()) {
                    QQuickItem *i = pending.takeLast();
                    if (!i->isVisible())
                        continue;
                    if (i->objectName() == name) {
                        found = i;
                        ++shown;
                    }
                    // The web engine's own items come from a plugin of its own, which the
                    // sanitizer cannot type; nothing of ours lies in there.
                    if (!qobject_cast<TavroWebViewBase *>(i))
                        pending += i->childItems();
                }
                return shown == 1;
            },
            5000);
        return one ? found : nullptr;
    }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name + " is not on the screen"));
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    void tapMenu(const QString &name)
    {
        QVERIFY2(demo.openMenu(*nav(), name), qPrintable(demo.errorText()));
    }
    // The viewer on top has shown its page; its title.
    QString shownPage()
    {
        auto *viewer = top<RptDetail_View>();
        if (!viewer)
            return QStringLiteral("<no viewer>");
        if (!QTest::qWaitFor([viewer] { return viewer->state() == QLatin1String("normal"); },
                             kPageMs))
            return QStringLiteral("<state %1>").arg(viewer->state());
        auto *web = qobject_cast<TavroWebViewBase *>(item(QStringLiteral("popupTavroWebView")));
        if (!web || !web->shown() || !web->view())
            return QStringLiteral("<no page>");
        return web->view()->property("title").toString();
    }

private slots:
    void initTestCase()
    {
        env = std::make_unique<TestEnvironment>();
        // The date words resolve against the same day the server prepares its pages on.
        env->clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        demo.setToday(env->clock.today());
        QVERIFY2(demo.start(), qPrintable(demo.errorText()));
        demo.storeProfile(QStringLiteral("Demo"));

        // As the app's main sets them.
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
        qputenv("REVEZ_DPI", "480");
        qputenv("REVEZ_WINDOW", "800x1200");
        RevezEzazidv1::configureDensity(QGuiApplication::primaryScreen());
        shell = std::make_unique<RevezEzazidv1>();
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(shell.get())}});
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/Main.qml")));
        QVERIFY(!engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QTRY_COMPARE_WITH_TIMEOUT(nav()->topName(), QStringLiteral("CompanySelect_View"), 10000);
        QVERIFY2(demo.signInOnScreens(*nav(), QStringLiteral("manager"), kWaitMs),
                 qPrintable(demo.errorText()));
    }
    void cleanupTestCase()
    {
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell.reset();
        env.reset();
    }

    void aReportQueryForAPickedRange()
    {
        tapMenu(QStringLiteral("Reports"));
        tapMenu(QStringLiteral("Sales Reports"));
        tapMenu(QStringLiteral("Monthly Sales"));
        QCOMPARE(nav()->topName(), QStringLiteral("RptQuery_View"));
        RptQuery_View *form = top<RptQuery_View>();
        // The day the form presets its range from: the app's clock.
        const QDate today = env->clock.today();
        const QDate first(today.year(), today.month(), 1);
        const QString start = first.toString(Qt::ISODate);
        const QString end =
            QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate);
        QCOMPARE(form->txtDateFrom(), start);
        QCOMPARE(form->txtDateTo(), end);

        // The start a month and a year back, picked in the selector. Month down stops at
        // January: it never wraps to December.
        tap(QStringLiteral("txtDateFrom"));
        QCOMPARE(form->state(), QStringLiteral("dateSelect"));
        tap(QStringLiteral("BtnMonthDown"));
        tap(QStringLiteral("BtnYearDown"));
        tap(QStringLiteral("BtnSetDate"));
        QCOMPARE(form->state(), QStringLiteral("normal"));
        const QString picked =
            QDate(first.year() - 1, qMax(1, first.month() - 1), 1).toString(Qt::ISODate);
        QCOMPARE(form->txtDateFrom(), picked);

        tap(QStringLiteral("btnSubmit"));
        QCOMPARE(nav()->topName(), QStringLiteral("RptDetail_View"));
        QCOMPARE(shownPage(), QStringLiteral("Daily Sales, %1 to %2").arg(picked, end));

        // Back: the form again, with its preset range.
        tap(QStringLiteral("BtnBack"));
        QCOMPARE(nav()->topName(), QStringLiteral("RptQuery_View"));
        QCOMPARE(top<RptQuery_View>()->txtDateFrom(), start);
        QCOMPARE(top<RptQuery_View>()->txtDateTo(), end);

        // The preset range as it is.
        tap(QStringLiteral("btnSubmit"));
        QCOMPARE(shownPage(), QStringLiteral("Daily Sales, %1 to %2").arg(start, end));
        nav()->backKey();
        nav()->backKey();
        QCOMPARE(nav()->topName(), QStringLiteral("MainMenu_view"));
    }

    void aMenuReportOpensInTheViewer()
    {
        // The menu came back on the level of the query; one up to the dashboard.
        QVERIFY(top<MainMenu_view>());
        QCOMPARE(top<MainMenu_view>()->title(), QStringLiteral("Sales Reports"));
        tapMenu(QStringLiteral("Back"));
        tapMenu(QStringLiteral("Sales Dashboard"));
        QCOMPARE(nav()->topName(), QStringLiteral("RptDetail_View"));
        QVERIFY(env->keepAwake.isAwake());
        QCOMPARE(shownPage(), QStringLiteral("Sales Dashboard"));
        tap(QStringLiteral("BtnBack"));
        QCOMPARE(nav()->topName(), QStringLiteral("MainMenu_view"));
        QVERIFY(!env->keepAwake.isAwake());
    }
};

REVEZ_WEB_TEST_MAIN(TestE2eReports)

#include "tst_e2e_reports.moc"
