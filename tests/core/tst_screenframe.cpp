#include "ModelLocator.h"
#include "Navigator.h"
#include "Screen.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

class TestScreenFrame : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        env.reset(new TestEnvironment);
        nav.reset(new Navigator);
        nav->registerScreen<StubScreen>("Bottom", QUrl());
        nav->registerScreen<StubScreen>("Fn", QUrl());
        nav->push("Bottom");
        nav->push("Fn");
        screen = nav->top();
    }
    void cleanup()
    {
        nav.reset();
        env.reset();
    }

    void settingButtonToggles()
    {
        QSignalSpy in(screen, &Screen::playSlideIn);
        QSignalSpy out(screen, &Screen::playSlideOut);
        screen->settingButtonHandler();
        QCOMPARE(screen->state(), QStringLiteral("setting"));
        QCOMPARE(in.count(), 1);
        QVERIFY(!screen->listEnabled()); // disabled as the opening slide starts
        screen->settingButtonHandler();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        QCOMPARE(out.count(), 1);
        QVERIFY(!screen->listEnabled()); // until the closing slide has ended
        screen->slideOutFinished();
        QVERIFY(screen->listEnabled());
    }

    void fingerMovementClosesThePanel()
    {
        screen->mainAreaMoveHandler();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        screen->settingButtonHandler();
        screen->mainAreaMoveHandler();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
    }

    void resizeReplaysTheOpenPanel()
    {
        screen->settingButtonHandler();
        QSignalSpy in(screen, &Screen::playSlideIn);
        screen->resizeHandler(800, 400);
        QCOMPARE(in.count(), 1);
        QCOMPARE(screen->state(), QStringLiteral("setting"));
        QVERIFY(!screen->listEnabled());
    }

    void actionBarHeight_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qreal>("w");
        QTest::addColumn<qreal>("h");
        QTest::addColumn<int>("bar");
        QTest::newRow("big portrait") << "big" << 540.0 << 960.0 << 90;
        QTest::newRow("big landscape") << "big" << 960.0 << 540.0 << 70;
        QTest::newRow("big square") << "big" << 600.0 << 600.0 << 90;
        QTest::newRow("small portrait") << "small" << 400.0 << 690.0 << 70;
        QTest::newRow("small landscape") << "small" << 690.0 << 400.0 << 70;
    }
    void actionBarHeight()
    {
        QFETCH(QString, mode);
        QFETCH(qreal, w);
        QFETCH(qreal, h);
        QFETCH(int, bar);
        ModelLocator::instance()->shareData()->setSize_mode(mode);
        QCOMPARE(screen->action_bar_height(), 70);
        screen->resizeHandler(w, h);
        QCOMPARE(screen->action_bar_height(), bar);
    }

    void logoutAnsweredNoReturnsToThePanel()
    {
        screen->settingButtonHandler();
        screen->logoutButtonHandler();
        QCOMPARE(screen->state(), QStringLiteral("logout"));
        QCOMPARE(screen->previous_state(), QStringLiteral("setting"));
        screen->logoutNoHandler();
        QCOMPARE(screen->state(), QStringLiteral("setting"));
        QVERIFY(!screen->listEnabled());
    }

    void logoutAnsweredYesLandsOnTheBottom()
    {
        nav->push("Fn");
        nav->push("Fn");
        nav->top()->logoutButtonHandler();
        nav->top()->logoutYesHandler();
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topName(), QStringLiteral("Bottom"));
    }

    void alertReturnsToPreviousState()
    {
        screen->setPrevious_state("setting");
        screen->setState("alert");
        screen->alertCloseHandler();
        QCOMPARE(screen->state(), QStringLiteral("setting"));
    }

    void emptyAlertPops()
    {
        screen->setState("empty");
        screen->emptyCloseHandler();
        QCOMPARE(nav->depth(), 1);
    }

    void backKeyIsLeftToTheStack()
    {
        screen->setState("loading");
        QVERIFY(!screen->backKeyHandler());
        nav->backKey();
        QCOMPARE(nav->depth(), 1);
    }

    void rowHeights()
    {
        QCOMPARE(Screen::rowHeight("big"), 100);
        QCOMPARE(Screen::rowHeight("small"), 80);
    }

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<Navigator> nav;
    Screen *screen = nullptr;
};

QTEST_GUILESS_MAIN(TestScreenFrame)
#include "tst_screenframe.moc"
