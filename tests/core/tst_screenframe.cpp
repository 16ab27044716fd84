/*
 * Drives Screen objects through a real Navigator and checks the state, the slide signals and the
 * depth of the stack after each button, key or movement. Before each test, and before each row of
 * a table, init() builds a fresh environment with a stack of two screens, Bottom and Fn, and
 * `screen` points to the upper one. Tests of the common behaviour use that one; tests of other
 * rules call framed(), which pushes a third screen with the frame they ask for. The screen
 * pointers are valid only as long as the navigator keeps the screens.
 */
#include "ModelLocator.h"
#include "Navigator.h"
#include "Screen.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// A screen whose frame goes its own way, as set in its constructor.
class FramedScreen : public Screen
{
public:
    FramedScreen(Navigator *navigator, const QVariant &data, const Frame &frame)
        : Screen(navigator, data)
    {
        setFrame(frame);
    }
    // Counts the calls of stepBack(), which is protected and could not be watched from the test
    // otherwise.
    int steps = 0;

protected:
    void stepBack() override { ++steps; }
};

// Lets the enum travel through a QVariant, as the test table's columns require. The macro has to
// stand at namespace scope and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(Screen::Back)

class TestScreenFrame : public QObject
{
    Q_OBJECT

    FramedScreen *framed(const Screen::Frame &frame)
    {
        nav->registerScreen(QStringLiteral("Framed"), QUrl(),
                            [frame](Navigator *n, const QVariant &d) -> Screen * {
                                return new FramedScreen(n, d, frame);
                            });
        nav->push(QStringLiteral("Framed"));
        return static_cast<FramedScreen *>(nav->top());
    }

private slots:
    // The environment comes first because the navigator and its screens are created within it.
    // cleanup() takes them down in the opposite order, and `screen` must not be used after that.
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
        // The test reports the end of the slide itself. Until this call the list stays disabled
        // even though the state is already "normal".
        screen->slideOutFinished();
        QVERIFY(screen->listEnabled());
    }

    // The setting button of the common variant and of the screens that close their open
    // panel first (login, the company editor with its two panel states).
    void settingButtonRules_data()
    {
        QTest::addColumn<bool>("closesFirst");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The two variants differ in "alert", which is neither at rest nor a panel. The common one
        // opens only from "normal" and closes from anything else; the other closes only from a
        // panel state and opens from anything else. Opening goes to "add", the first of the panel
        // states.
        QTest::newRow("common: normal opens") << false << "normal"
                                              << "add";
        QTest::newRow("common: alert closes") << false << "alert"
                                              << "normal";
        QTest::newRow("common: edit closes") << false << "edit"
                                             << "normal";
        QTest::newRow("own: alert opens") << true << "alert"
                                          << "add";
        QTest::newRow("own: normal opens") << true << "normal"
                                           << "add";
        QTest::newRow("own: edit closes") << true << "edit"
                                          << "normal";
        QTest::newRow("own: add closes") << true << "add"
                                         << "normal";
    }
    void settingButtonRules()
    {
        QFETCH(bool, closesFirst);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Designated initialisers set only the named members and leave the others at their
        // defaults. They have to follow the order in which Frame declares its members.
        FramedScreen *s = framed({.panelStates = {"add", "edit"},
                                  .setting = closesFirst ? Screen::SettingButton::ClosesOrOpens
                                                         : Screen::SettingButton::OpensOrCloses});
        s->setState(from);
        s->settingButtonHandler();
        QCOMPARE(s->state(), to);
        QCOMPARE(s->panelOpen(), to != QLatin1String("normal"));
    }

    // What the back key and the bar's back button do by each rule, in a quiet state and
    // in one that is not.
    void backRules_data()
    {
        QTest::addColumn<Screen::Back>("rule");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("depthAfter");
        QTest::addColumn<int>("exits");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("stateAfter");
        using B = Screen::Back;
        // The stack is three deep before the step, so 2 means popped and 3 means kept. The empty
        // state in the pop rows is never compared, as the screen is no longer on the stack.
        QTest::newRow("pop, normal") << B::Pop << "normal" << 2 << 0 << 0 << "";
        QTest::newRow("pop, loading") << B::Pop << "loading" << 2 << 0 << 0 << "";
        QTest::newRow("exit, normal") << B::ExitAtRest << "normal" << 3 << 1 << 0 << "normal";
        // "loading" counts as rest for this rule, so the exit is requested and the state stays.
        // From "add" the same key only returns to "normal".
        QTest::newRow("exit, loading") << B::ExitAtRest << "loading" << 3 << 1 << 0 << "loading";
        QTest::newRow("exit, add") << B::ExitAtRest << "add" << 3 << 0 << 0 << "normal";
        QTest::newRow("step back, normal") << B::StepBack << "normal" << 3 << 0 << 1 << "normal";
        // The open panel closes first.
        QTest::newRow("step back, setting") << B::StepBack << "setting" << 3 << 0 << 0 << "normal";
        QTest::newRow("nothing, alert") << B::Nothing << "alert" << 3 << 0 << 0 << "alert";
    }
    void backRules()
    {
        QFETCH(Screen::Back, rule);
        QFETCH(QString, from);
        QFETCH(int, depthAfter);
        QFETCH(int, exits);
        QFETCH(int, steps);
        QFETCH(QString, stateAfter);
        // The key and the bar's button get the same rule in the frame, and each must give the same
        // result by its own path.
        for (const bool byKey : {true, false}) {
            // Rules that keep the screen leave it on the stack after the first pass. The stack is
            // brought back to Bottom and Fn so that the second pass also starts from a depth of
            // three.
            while (nav->depth() > 2)
                nav->pop();
            FramedScreen *s = framed({.backKey = rule, .barBack = rule});
            QPointer<FramedScreen> alive(s);
            s->setState(from);
            QSignalSpy exit(nav.get(), &Navigator::exitRequested);
            if (byKey)
                nav->backKey();
            else
                s->backButtonHandler();
            QCOMPARE(nav->depth(), depthAfter);
            QCOMPARE(exit.count(), exits);
            // After a pop the screen may have been deleted, so it is looked at only when it should
            // still be there. The QPointer turns null on deletion and catches a screen that went
            // against the rule.
            if (depthAfter == 3) {
                QVERIFY(alive && nav->top() == s);
                QCOMPARE(s->steps, steps);
                QCOMPARE(s->state(), stateAfter);
            }
        }
    }

    // Without the logout (the company selection and login screens) its button does nothing;
    // a screen whose panel stays open under a finger movement keeps it open.
    void logoutAndMovementRules()
    {
        QVERIFY(screen->logoutShown()); // the common variant offers it
        FramedScreen *s = framed({.moveCloses = false, .logout = false});
        QVERIFY(!s->logoutShown());
        // Both handlers below are called with the panel open, where a screen with the common frame
        // would go to "normal" on the movement and to "logout" on the button.
        s->settingButtonHandler();
        s->mainAreaMoveHandler();
        QCOMPARE(s->state(), QStringLiteral("setting"));
        s->logoutButtonHandler();
        QCOMPARE(s->state(), QStringLiteral("setting"));
    }

    void fingerMovementClosesThePanel()
    {
        // With no panel open the movement has nothing to close and must leave the state alone.
        screen->mainAreaMoveHandler();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        screen->settingButtonHandler();
        screen->mainAreaMoveHandler();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
    }

    void resizeReplaysTheOpenPanel()
    {
        screen->settingButtonHandler();
        // Made after the panel was opened, so the one signal counted is the replay caused by the
        // resize and not the first opening.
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
        // Equal sides count as portrait. In "big" mode the bar is 90 when the height is at least
        // the width and 70 otherwise; in "small" mode it is 70 either way.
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
        // Changing the mode alone does not alter the bar. It stays at 70 until resizeHandler()
        // works it out from the mode and the new size.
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
        // Going back to "setting" opens the panel again, so the list is disabled as it is at any
        // opening.
        QVERIFY(!screen->listEnabled());
    }

    void logoutAnsweredYesLandsOnTheBottom()
    {
        nav->push("Fn");
        nav->push("Fn");
        // The stack is four deep here. Answering yes takes off all but the lowest screen,
        // including the one whose handler is running, so afterwards only the navigator is asked.
        nav->top()->logoutButtonHandler();
        nav->top()->logoutYesHandler();
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topName(), QStringLiteral("Bottom"));
    }

    void alertReturnsToPreviousState()
    {
        // setState() leaves previous_state as it was set here, so the alert returns to "setting".
        // Had it recorded the state it left, the alert would return to "normal".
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
        // False means the screen has not used the key. The navigator then decides, and pops the
        // screen even while it is loading.
        QVERIFY(!screen->backKeyHandler());
        nav->backKey();
        QCOMPARE(nav->depth(), 1);
    }

    // A screen reads the record it was pushed with, whether a row or a map brought it.
    void dataRecordTakesARecordOrAMap_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QJsonObject>("record");
        const QJsonObject row {{"tmm_url", "http://h/r"}, {"tmm_no", 21}};
        QTest::newRow("record") << QVariant(row) << row;
        // The record goes through a QVariantMap and back and must come out equal, with the number
        // 21 still a number. Data that is neither a record nor a map gives an empty object instead
        // of an error.
        QTest::newRow("map") << QVariant(row.toVariantMap()) << row;
        QTest::newRow("nothing") << QVariant() << QJsonObject();
        QTest::newRow("text") << QVariant(QStringLiteral("x")) << QJsonObject();
    }
    void dataRecordTakesARecordOrAMap()
    {
        QFETCH(QVariant, data);
        QFETCH(QJsonObject, record);
        nav->push("Fn", data);
        QCOMPARE(nav->top()->dataRecord(), record);
    }

    void rowHeights()
    {
        QCOMPARE(Screen::rowHeight("big"), 100);
        QCOMPARE(Screen::rowHeight("small"), 80);
    }

private:
    // Members are destroyed in reverse order, so the navigator would go before the environment
    // even without cleanup(). `screen` is only borrowed from the stack.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<Navigator> nav;
    Screen *screen = nullptr;
};

QTEST_GUILESS_MAIN(TestScreenFrame)
#include "tst_screenframe.moc"
