/*
 * Drives the desktop notifier against a mock notification daemon on the session bus and checks
 * both directions: the Notify and CloseNotification calls that reach the daemon, and the signals
 * that come back from it. The slots form one sequence, since QtTest runs them in declaration
 * order: the case without a service comes first, then the daemon is started and serves the
 * remaining tests until cleanup. Its call record is shared too, so each later test clears it
 * before counting calls. The last test joins the notifier to the waiting counts and the navigator.
 */
#include "ApprovalScreens.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "MessageScreens.h"
#include "ModelLocator.h"
#include "Notifier.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "WFList_View.h"
#include "WaitingCounts.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The desktop's notifications over a real session bus (the test runs under
// dbus-run-session) against python3-dbusmock's notification daemon, which records every
// call it takes.
class TestNotifications : public QObject
{
    Q_OBJECT

private:
    QProcess m_daemon;

    static QDBusConnection bus() { return QDBusConnection::sessionBus(); }

    // These calls go to the daemon's own service and object, but on the mock's control interface,
    // so they steer the daemon and are not notification requests.
    static QDBusMessage mockCall(const QString &method)
    {
        return QDBusMessage::createMethodCall(DesktopNotifier::serviceName(),
                                              DesktopNotifier::objectPath(),
                                              QStringLiteral("org.freedesktop.DBus.Mock"), method);
    }

    // The arguments of every call of `method` the daemon took, in order.
    static QList<QVariantList> callsOf(const QString &method)
    {
        QDBusMessage m = mockCall(QStringLiteral("GetMethodCalls"));
        m << method;
        const QDBusMessage reply = bus().call(m);
        QList<QVariantList> out;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return out;
        // The reply is an array of structures, each a timestamp and a list of variants. Qt leaves
        // such a type undecoded as a QDBusArgument, so it is taken apart by hand, in exactly the
        // order it was marshalled.
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            quint64 when = 0;
            QVariantList args;
            arg.beginStructure();
            arg >> when >> args;
            arg.endStructure();
            out.append(args);
        }
        arg.endArray();
        return out;
    }

    static void clearCalls() { bus().call(mockCall(QStringLiteral("ClearCalls"))); }

    // The daemon sends a signal of the notification interface, as a user's click would.
    static void emitFromDaemon(const QString &name, const QString &signature,
                               const QVariantList &args)
    {
        QDBusMessage m = mockCall(QStringLiteral("EmitSignal"));
        // The argument list travels as one array of variants, and the signature tells the mock
        // what types to emit: "us" is an unsigned id followed by a string.
        m << QStringLiteral("org.freedesktop.Notifications") << name << signature << args;
        bus().call(m);
    }

    // Works whether Qt has already decoded the variant to a string list or still holds it as a
    // QDBusArgument.
    static QStringList strings(const QVariant &v) { return qdbus_cast<QStringList>(v); }

    void launchDaemon()
    {
        m_daemon.setProgram(QStringLiteral("/usr/bin/python3"));
        m_daemon.setArguments({"-m", "dbusmock", "--template", "notification_daemon"});
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start();
        // This only waits for the process to run; the bus name is taken later, which is why
        // startDaemon() polls for it.
        m_daemon.waitForStarted();
    }
    void stopDaemon()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(3000);
        }
    }

private slots:
    // A failure here makes QtTest skip the test functions, so none of them runs without a bus.
    void initTestCase() { QVERIFY2(bus().isConnected(), "run under dbus-run-session"); }

    // No service on the bus, or no bus at all: nothing is shown, nothing is said.
    void silentWithoutAService()
    {
        DesktopNotifier none;
        QSignalSpy changed(&none, &Notifier::availableChanged);
        // Runs the event loop for a while, so that a late change of availability would be caught
        // by the spy.
        QTest::qWait(300);
        QVERIFY(!none.available());
        QCOMPARE(changed.size(), 0);
        none.show("workflow", "Head office", "2 documents wait for your approval");
        none.withdraw("workflow");

        // A named connection of its own, so the failed connect leaves the shared session bus
        // connection alone.
        const QDBusConnection nowhere = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere"));
        QVERIFY(!nowhere.isConnected());
        DesktopNotifier unconnected(nowhere);
        QVERIFY(!unconnected.available());
        unconnected.show("workflow", "Head office", "text");
    }

    void startDaemon()
    {
        launchDaemon();
        QTRY_VERIFY_WITH_TIMEOUT(
            bus().interface()->isServiceRegistered(DesktopNotifier::serviceName()), 10000);
    }

    // One notification per key, replaced in place; an activation names its key.
    void notifyReplaceActivateWithdraw()
    {
        clearCalls();
        DesktopNotifier n;
        QTRY_VERIFY(n.available());
        QSignalSpy activated(&n, &Notifier::activated);

        n.show("workflow", "Head office", "2 documents wait for your approval");
        QTRY_COMPARE(callsOf("Notify").size(), 1);
        QVariantList call = callsOf("Notify").at(0);
        // The arguments follow the Notify call of the desktop notification specification:
        // application name, id to replace, icon, summary, body, actions, hints and expiry. An id
        // of 0 asks for a new notification, and an expiry of -1 leaves the time to the server.
        QCOMPARE(call.size(), 8);
        QCOMPARE(call.at(0).toString(), QString("RevezEzazid"));
        QCOMPARE(call.at(1).toUInt(), 0u);
        QCOMPARE(call.at(3).toString(), QString("Head office"));
        QCOMPARE(call.at(4).toString(), QString("2 documents wait for your approval"));
        QCOMPARE(strings(call.at(5)), QStringList({"default", "Open"}));
        QCOMPARE(call.at(7).toInt(), -1);
        // The id comes with the daemon's reply, which may arrive after the call is already on
        // record, so it is waited for separately.
        QTRY_VERIFY(n.idOf("workflow") != 0);
        const uint first = n.idOf("workflow");

        n.show("workflow", "Head office", "3 documents wait for your approval");
        n.show("eleave", "Head office", "1 leave application waits for your approval");
        QTRY_COMPARE(callsOf("Notify").size(), 3);
        const QList<QVariantList> calls = callsOf("Notify");
        // Same key, so the call carries the first id and replaces that notification; the new key
        // "eleave" below starts from 0 again.
        QCOMPARE(calls.at(1).at(1).toUInt(), first);
        QCOMPARE(calls.at(1).at(4).toString(), QString("3 documents wait for your approval"));
        QCOMPARE(calls.at(2).at(1).toUInt(), 0u);
        QTRY_VERIFY(n.idOf("eleave") != 0);
        QCOMPARE(n.idOf("workflow"), first);
        QVERIFY(n.idOf("eleave") != first);

        emitFromDaemon("ActionInvoked", "us", {first, QStringLiteral("default")});
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), QString("workflow"));
        // Not ours, or not the default action: nothing.
        emitFromDaemon("ActionInvoked", "us", {first + 100, QStringLiteral("default")});
        emitFromDaemon("ActionInvoked", "us", {first, QStringLiteral("other")});
        // Gives unwanted signals time to arrive; compared at once, the count would still be 1 even
        // if they were wrongly accepted.
        QTest::qWait(200);
        QCOMPARE(activated.size(), 1);

        n.withdraw("workflow");
        QTRY_COMPARE(callsOf("CloseNotification").size(), 1);
        QCOMPARE(callsOf("CloseNotification").at(0).at(0).toUInt(), first);
    }

    // Shown twice before the service has answered the first: the second replaces the
    // first, it does not pile up beside it.
    void quickSecondShowReplaces()
    {
        clearCalls();
        DesktopNotifier n;
        QTRY_VERIFY(n.available());
        n.show("broadcast_message", "Head office", "1 unread message");
        n.show("broadcast_message", "Head office", "2 unread messages");
        QTRY_COMPARE(callsOf("Notify").size(), 2);
        const QList<QVariantList> calls = callsOf("Notify");
        QCOMPARE(calls.at(0).at(1).toUInt(), 0u);
        // The daemon assigns the id in its first reply, so a nonzero id here shows that the second
        // call went out after that reply, although show() was called before it.
        QVERIFY(calls.at(1).at(1).toUInt() != 0u);
        QCOMPARE(calls.at(1).at(4).toString(), QString("2 unread messages"));
    }

    // The whole way: a count grows while the window is not active, the daemon shows it, a
    // click opens the list over the main menu.
    void growthNotifiedAndActivationOpensTheList()
    {
        clearCalls();
        SignedInFixture fx(
            [](Navigator &nav) {
                MenuScreens::registerAll(nav);
                ApprovalScreens::registerAll(nav);
                MessageScreens::registerAll(nav);
            },
            QString());
        ShareData *share = ModelLocator::instance()->shareData();
        share->setComp_name("Head Office Ltd");
        share->setMenu({QJsonObject {{"tmm_no", 1},
                                     {"tmm_parent", "root"},
                                     {"tmm_name", "Workflow"},
                                     {"tmm_type", "workflow"}}});
        DesktopNotifier notifier;
        QTRY_VERIFY(notifier.available());
        // Declared after the fixture and the notifier, so it is destroyed before both: it holds
        // the notifier's pointer, and the lambda connected below refers to the fixture.
        WaitingCounts counts(&notifier);
        ApprovalScreens::registerCounts(counts);
        WaitingCounts::setCurrent(&counts);
        connect(&counts, &WaitingCounts::openRequested, this,
                [&fx](const QString &type) { MainMenu_view::openList(fx.nav, type); });

        const QString path = "/revezezazid/" + WFList_View::listSetup().path;
        // Queued before the menu is pushed, because showing the menu sends the first request. One
        // row makes the count 1.
        fx.server.queueJsonFor(path, {{"code", 200}, {"wf_list", QJsonArray {QJsonObject()}}});
        fx.nav.push("MainMenu_view");
        QTRY_COMPARE(counts.count("workflow"), 1);
        counts.setApplicationState(Qt::ApplicationInactive);
        fx.server.queueJsonFor(
            path, {{"code", 200}, {"wf_list", QJsonArray {QJsonObject(), QJsonObject()}}});
        // Interval plus the largest jitter, so the list is due whatever jitter was drawn. The
        // count then grows from 1 to 2 while inactive, and the single Notify call expected below
        // shows that the first count gave no notification.
        fx.env.clock.advance(WaitingCounts::kIntervalMs + WaitingCounts::kJitterMs);
        counts.tick();
        QTRY_COMPARE(callsOf("Notify").size(), 1);
        const QVariantList call = callsOf("Notify").at(0);
        QCOMPARE(call.at(3).toString(), QString("Head Office Ltd"));
        QCOMPARE(call.at(4).toString(), QString("2 documents wait for your approval"));
        QTRY_VERIFY(notifier.idOf("workflow") != 0);

        // The user has gone on meanwhile; the list opens over the main menu all the same.
        fx.nav.push("StubDetail_View");
        emitFromDaemon("ActionInvoked", "us",
                       {notifier.idOf("workflow"), QStringLiteral("default")});
        QTRY_COMPARE(fx.nav.topName(), QString("WFList_View"));
        // Menu and list only: the detail screen pushed above was dropped, otherwise the depth
        // would be 3.
        QCOMPARE(fx.nav.depth(), 2);
        // The counts object is a local, so the global pointer to it is cleared before it goes out
        // of scope.
        WaitingCounts::setCurrent(nullptr);
    }

    void cleanupTestCase() { stopDaemon(); }
};

QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
