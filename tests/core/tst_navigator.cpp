/*
 * Pushes, pops and replaces small screens on a navigator and checks which screen object lives,
 * what the stack remembers and what is signalled. A covered screen is destroyed while its entry
 * stays, so going back builds a new object from the stored name and data. Screens are deleted
 * through deferred events, which the tests deliver by hand before checking a QPointer. With a view
 * attached, a screen that has left is kept until it is released and its face is gone.
 */
#include "ModelLocator.h"
#include "Navigator.h"
#include "Screen.h"
#include "ScriptedServer.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A screen that sends one request at start (to the server its data names) and writes
// what came back into the shared state record, so a late reply would show.
class FetchingScreen : public Screen
{
    Q_OBJECT
public:
    FetchingScreen(Navigator *nav, const QVariant &data)
        : Screen(nav, data)
    {
        // The endpoint is set up in the constructor so that it exists by the time start() sends to
        // it by name.
        endpoint({.path = QStringLiteral("probe"),
                  .success =
                      [this](const QJsonObject &o) {
                          // This record outlives the screen, so a reply handled too late would
                          // leave its mark there for the test to find.
                          shareData()->setRole_name(o.value("mark").toString());
                      },
                  .server =
                      [this] {
                          return screenData().toString();
                      }});
    }
    void start() override { send(QStringLiteral("probe")); }
};

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The environment comes first and cleanup() takes it down last, so it is there for the
        // navigator's whole life.
        env.reset(new TestEnvironment);
        nav.reset(new Navigator);
        nav->registerScreen<StubScreen>("A", QUrl("qrc:/A.qml"));
        nav->registerScreen<StubScreen>("B", QUrl("qrc:/B.qml"));
        nav->registerScreen<FetchingScreen>("F", QUrl("qrc:/F.qml"));
        nav->setFallback(
            QUrl("qrc:/Fallback.qml"),
            [](Navigator *n, const QVariant &d) -> Screen * { return new StubScreen(n, d); });
    }
    void cleanup()
    {
        nav.reset();
        env.reset();
    }

    void onlyTheTopIsAlive()
    {
        nav->push("A", 1);
        QPointer<Screen> a = nav->top();
        nav->push("B", 2);
        // Deferred deletes are otherwise left to the event loop, which does not run here, so the
        // covered screen would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.isNull());
        // Depth counts entries, not living screens: it is 2 although the object for "A" is gone.
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->topName(), QStringLiteral("B"));
        QCOMPARE(nav->topFace(), QUrl("qrc:/B.qml"));
    }

    void uncoveredScreenIsMadeAnewWithItsData()
    {
        nav->push("A", QStringLiteral("first data"));
        QPointer<Screen> first = nav->top();
        nav->push("B");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        nav->pop();
        auto *again = qobject_cast<StubScreen *>(nav->top());
        QVERIFY(again);
        QCOMPARE(again->screenData().toString(), QStringLiteral("first data"));
        // One start on the new object: coming back runs the start-up work again, just as a first
        // push does.
        QCOMPARE(again->starts, 1);
        QCOMPARE(nav->topName(), QStringLiteral("A"));
    }

    void replaceLeavesNothingBeneath()
    {
        nav->push("A");
        nav->replaceTop("B");
        QCOMPARE(nav->depth(), 1);
        nav->pop(); // the bottom never pops
        QCOMPARE(nav->topName(), QStringLiteral("B"));
    }

    void popToBottomFromDeep()
    {
        nav->push("A", "bottom");
        for (int i = 0; i < 4; ++i)
            nav->push("B", i);
        // Attached after the pushes, so it counts only what popToBottom() emits.
        QSignalSpy changed(nav.get(), &Navigator::topChanged);
        nav->popToBottom();
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topName(), QStringLiteral("A"));
        QCOMPARE(nav->top()->screenData().toString(), QStringLiteral("bottom"));
        // Going from depth 5 to 1 is announced as a single pop, not as four.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<Navigator::Operation>(), Navigator::Pop);
    }

    void unknownNameUsesTheFallback()
    {
        nav->push("A");
        nav->push("RptQuery_View", 5);
        // The entry keeps the name it was asked for; only the face and the screen's maker come
        // from the fallback.
        QCOMPARE(nav->topName(), QStringLiteral("RptQuery_View"));
        QCOMPARE(nav->topFace(), QUrl("qrc:/Fallback.qml"));
        QCOMPARE(nav->top()->screenData().toInt(), 5);
    }

    void detachedScreenStaysOffTheStack()
    {
        nav->push("A", 1);
        QSignalSpy moves(nav.get(), &Navigator::topChanged);
        // The caller owns a detached screen, since the stack holds no entry for it, hence the
        // unique_ptr.
        std::unique_ptr<Screen> b(nav->makeDetached("B"));
        QVERIFY(qobject_cast<StubScreen *>(b.get()));
        QCOMPARE(static_cast<StubScreen *>(b.get())->starts, 0); // no start-up work
        QCOMPARE(b->screenName(), QStringLiteral("B"));
        QCOMPARE(b->screenData(), QVariant());
        QCOMPARE(moves.count(), 0);
        QCOMPARE(nav->topName(), QStringLiteral("A"));
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->top()->alive());
        // Faces by name, the fallback's for a name without one.
        QCOMPARE(nav->faceOf("B"), QUrl("qrc:/B.qml"));
        QCOMPARE(nav->faceOf("Unknown"), QUrl("qrc:/Fallback.qml"));
        std::unique_ptr<Screen> unknown(nav->makeDetached("Unknown"));
        QVERIFY(unknown);
        QCOMPARE(unknown->screenName(), QStringLiteral("Unknown"));
    }

    void backKeyPopsUnlessTheScreenTakesIt()
    {
        nav->push("A");
        nav->push("B");
        nav->backKey();
        QCOMPARE(nav->depth(), 1);
    }

    void lateReplyAfterTheScreenLeftHasNoEffect()
    {
        ScriptedServer server;
        QVERIFY(server.start());
        // The 300 ms delay leaves time to go back while the reply is pending, and the 600 ms wait
        // below runs past it.
        server.queueJson({{"code", 200}, {"mark", "late"}}, 300);
        nav->push("A");
        nav->push("F", server.address());
        // The push itself calls start(), so the request is under way as soon as push() returns.
        QCOMPARE(nav->top()->state(), QStringLiteral("loading"));
        QVERIFY(server.waitForCount(1));
        nav->backKey(); // leaves while the request is out
        // Destroys the screen before its reply is due, so the reply finds no receiver.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(600);
        QCOMPARE(ModelLocator::instance()->shareData()->role_name(), QString());
        QCOMPARE(nav->topName(), QStringLiteral("A"));
    }

    void retiredScreenWaitsForTheView()
    {
        // Without an attached view, a covered screen goes at the next deferred delete, as in the
        // tests above. With one, it must last until the view lets go.
        nav->setViewAttached(true);
        nav->push("A");
        QPointer<Screen> a = nav->top();
        nav->push("B");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a.isNull()); // the leaving face may still read it
        QVERIFY(!a->alive());
        a->setState("alert"); // a retired screen changes nothing
        QCOMPARE(a->state(), QStringLiteral("normal"));
        // Releasing only schedules the deletion, so the posted events still have to be delivered
        // before the pointer clears.
        nav->releaseRetired();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.isNull());
    }

    void retiredScreenGoesWithItsFace()
    {
        nav->setViewAttached(true);
        nav->push("A");
        QPointer<Screen> a = nav->top();
        auto *face = new QObject;
        // Ties the face to its screen, so from here on the face's lifetime also holds the screen.
        nav->faceShown(face, a);
        nav->push("B");
        nav->releaseRetired(); // its face still shows it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a.isNull());
        // The release was already asked for above, so the end of the face is the last condition
        // and no second releaseRetired() is needed.
        delete face;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.isNull());
    }

private:
    // Declared before the navigator, so even implicit destruction, which runs in reverse order,
    // removes the navigator first.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<Navigator> nav;
};

QTEST_GUILESS_MAIN(TestNavigator)
#include "tst_navigator.moc"
