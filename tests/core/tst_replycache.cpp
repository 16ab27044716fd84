// The kept replies over the scripted server: a list screen that keeps its list, shown at
// once the next time, replaced by the fresh reply, kept through a fault, dropped by a
// reply that is not a success, by a logout, by its age and by the size cap; never shown to
// another user or company; sealed on the device; and the offline rules for fetches and
// decisions.

#include "ListScreen.h"
#include "ModelLocator.h"
#include "Platform.h"
#include "ReplyCache.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QDateTime>
#include <QDirIterator>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// keptRepliesAreSealed() searches the files for this same text written out as a literal, so the
// two must change together.
const QString kPath = QStringLiteral("keptList");

// The rows field and the title role must match what reply() builds, or the list would come out
// empty. No test here opens a row, so the detail screen's name is never followed.
ListScreen::Setup keptSetup()
{
    ListScreen::Setup s;
    s.title = QStringLiteral("Kept");
    s.path = kPath;
    s.rowsField = QStringLiteral("rows");
    s.emptyText = QStringLiteral("Nothing here.");
    s.detailScreen = QStringLiteral("KeptDetail_View");
    s.roles = {RowModel::text("title")};
    // Turns keeping on for this list; without it no opening would find earlier rows.
    s.cached = true;
    return s;
}

// A screen with one decision, as an approval is.
class DecisionScreen : public Screen
{
public:
    DecisionScreen(Navigator *nav, const QVariant &data)
        : Screen(nav, data)
    {
        // The action flag marks the request as a decision: offline it is refused with an alert,
        // where a list would fetch again once the network is back.
        endpoint({.path = QStringLiteral("decide"),
                  .fields = [] { return signedIn({QStringLiteral("comp_id")}); },
                  .success = Alert {QStringLiteral("Done"), backLabel(), AfterClose::Leave, true},
                  .action = true});
    }
    // Only asks. The request goes out from the callback, once confirmYesHandler() has been called.
    void confirm()
    {
        askToConfirm(QStringLiteral("Confirm Approve ?"),
                     [this] { send(QStringLiteral("decide")); });
    }
};

// Builds a successful reply in which each title appears twice: "PO 1" gives a title of PO 1 and a
// doc_no of PO 1-no. The size cap test counts on that doubling.
QJsonObject reply(const QStringList &titles)
{
    QJsonArray rows;
    for (const QString &t : titles)
        rows.append(QJsonObject {{"title", t}, {"doc_no", t + "-no"}});
    return {{"code", 200}, {"rows", rows}};
}

QStringList titles(ListScreen *list)
{
    QStringList out;
    for (int i = 0; i < list->rows()->count(); ++i)
        out << list->rows()->rowAt(i).value("title").toString();
    return out;
}

// Local time, as the screen's line shows it. It fits only a line shown on the day the reply was
// stored; on a later day the line carries the date as well.
QString hhmm(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString("HH:mm");
}

} // namespace

// Most tests follow one pattern: keep() stores a reply, something changes (the clock, the owner,
// the network), and openList() shows what the cache still gives. What is checked straight after
// openList() comes from the cache or from its absence, because the reply is handled only when
// settle() or another wait lets events run.
class TestReplyCache : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test. The exact request and entry counts below include what keep() did
    // and rely on starting from zero.
    std::unique_ptr<SignedInFixture> fx;

    // Opening also starts the fetch, so the server's answer must be queued first. The result is
    // null if the top screen is not a ListScreen. Ask for a new pointer after each pop(), as the
    // tests do.
    ListScreen *openList()
    {
        fx->nav.push("KeptList_View");
        return qobject_cast<ListScreen *>(fx->nav.top());
    }
    // Opens the list once with these rows and leaves it, so that they are kept.
    void keep(const QStringList &rows)
    {
        fx->server.queueJson(reply(rows));
        // A failed check here returns from keep() alone: the calling test runs on with the list
        // still open, so look at the first failure reported.
        ListScreen *list = openList();
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), rows);
        fx->nav.pop();
        // Finishes the pending writes, so that the entry count and the files on disk include this
        // reply when the caller goes on.
        ReplyCache::application().flush();
    }
    ShareData *share() { return ModelLocator::instance()->shareData(); }
    FakeReachability &network() { return fx->env.reachability; }

private slots:
    void init()
    {
        // The screens get an empty QUrl because the tests work on the C++ objects and show no
        // page.
        fx = std::make_unique<SignedInFixture>([](Navigator &nav) {
            nav.registerScreen("KeptList_View", QUrl(), [](Navigator *n, const QVariant &d) {
                return new ListScreen(n, d, keptSetup());
            });
            nav.registerScreen("Decision_View", QUrl(), [](Navigator *n, const QVariant &d) {
                return new DecisionScreen(n, d);
            });
        });
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void aMissBehavesAsWithoutTheCache()
    {
        fx->server.queueJson(reply({"PO 1", "PO 2"}), 200);
        ListScreen *list = openList();
        QCOMPARE(list->state(), QStringLiteral("loading"));
        QCOMPARE(list->rows()->count(), 0);
        QCOMPARE(list->cache_line(), QString());
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 1", "PO 2"}));
        QCOMPARE(list->cache_line(), QString());
        // The cache must not alter the request: these are the same fields, in the same order, as
        // the test of a hit expects.
        QCOMPARE(fx->names(), QStringList({"comp_id", "user_no", "role_no", "app_secret"}));
    }

    void aHitShowsAtOnceAndTheFreshReplyReplacesIt()
    {
        // The test clock moves only through advance(), so this is exactly the time at which keep()
        // stores the reply.
        const qint64 storedAt = fx->env.clock.nowMs();
        keep({"PO 1", "PO 2"});
        fx->env.clock.advance(5 * 60 * 1000);
        fx->server.queueJson(reply({"PO 3"}), 300);
        ListScreen *list = openList();
        // Made and started in one go: the kept rows are there for the first frame.
        QCOMPARE(titles(list), QStringList({"PO 1", "PO 2"}));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        // The line gives the time of storing, not of opening: kept at 10:00 and opened at 10:05,
        // it reads As of 10:00.
        QCOMPARE(list->cache_line(), "As of " + hhmm(storedAt));
        QVERIFY(!list->cache_retry());
        // The request still goes out, with the same fields in the same order.
        QVERIFY(fx->server.waitForCount(2));
        QCOMPARE(fx->names(), QStringList({"comp_id", "user_no", "role_no", "app_secret"}));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 3"}));
        QCOMPARE(list->cache_line(), QString());
        // And that reply is what shows next time.
        fx->nav.pop();
        fx->server.queueJson(reply({"PO 4"}), 300);
        list = openList();
        QCOMPARE(titles(list), QStringList({"PO 3"}));
        // The second reply was stored after the clock had moved 300000 ms, so the time shown moves
        // on by five minutes as well.
        QCOMPARE(list->cache_line(), "As of " + hhmm(storedAt + 5 * 60 * 1000));
        QVERIFY(SignedInFixture::settle(list));
    }

    void aFaultKeepsTheRowsWithTryAgain()
    {
        const qint64 storedAt = fx->env.clock.nowMs();
        keep({"PO 1"});
        fx->server.queueFault(ScriptedServer::Fault::Close);
        ListScreen *list = openList();
        QVERIFY(SignedInFixture::settle(list));
        // With rows to show, a fault leaves the list usable and is told in the line above it.
        // Without them the same kind of failure becomes an alert, as
        // aFaultWithoutAKeptReplyAlertsAsToday() checks.
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QCOMPARE(titles(list), QStringList({"PO 1"}));
        QCOMPARE(list->cache_line(),
                 "Could not reach the server. Showing what was here at " + hhmm(storedAt) + ".");
        QVERIFY(list->cache_retry());
        // Try again sends the same request; the rows stay until the reply.
        fx->server.queueJson(reply({"PO 9"}), 200);
        list->cacheRetryHandler();
        QVERIFY(!list->cache_retry());
        QCOMPARE(titles(list), QStringList({"PO 1"}));
        // Three requests: the one in keep(), the one that met the fault and the one sent by Try
        // again.
        QVERIFY(fx->server.waitForCount(3));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 9"}));
        QCOMPARE(list->cache_line(), QString());
    }

    // A list refreshed in place already shows its fresh rows: nothing kept comes between.
    void aRefreshShowsNothingKept()
    {
        keep({"PO 1"});
        fx->server.queueJson(reply({"PO 2"}));
        ListScreen *list = openList();
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 2"}));
        fx->server.queueJson(reply({"PO 3"}), 200);
        list->refreshHandler();
        QVERIFY(list->refreshing());
        QCOMPARE(titles(list), QStringList({"PO 2"}));
        // The reply with PO 2 has itself been kept by now, so the rows cannot tell a kept list
        // from the fresh one. The empty line can.
        QCOMPARE(list->cache_line(), QString());
        QTRY_VERIFY(!list->refreshing());
        QCOMPARE(titles(list), QStringList({"PO 3"}));
        QCOMPARE(list->cache_line(), QString());
    }

    void aFaultWithoutAKeptReplyAlertsAsToday()
    {
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        ListScreen *list = openList();
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("alert"));
        QCOMPARE(list->alert_detail(), QStringLiteral("Fail, please try again."));
        QCOMPARE(list->cache_line(), QString());
    }

    void aReplyThatIsNoSuccessDropsTheKeptOne()
    {
        keep({"PO 1"});
        // The 404 is a code in the body of a well-formed reply. Unlike a fault it is the server's
        // own answer, so the kept rows go both from the screen and from the cache.
        fx->server.queueJson({{"code", 404}, {"message", "none"}}, 100);
        ListScreen *list = openList();
        QCOMPARE(titles(list), QStringList({"PO 1"}));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("empty"));
        QCOMPARE(list->alert_detail(), QStringLiteral("Nothing here."));
        QCOMPARE(list->rows()->count(), 0);
        QCOMPARE(list->cache_line(), QString());
        fx->nav.pop();
        fx->server.queueJson(reply({"PO 2"}), 100);
        list = openList();
        // Loading, where a hit would give normal, shows that the entry was dropped and not merely
        // hidden the last time.
        QCOMPARE(list->state(), QStringLiteral("loading"));
        QCOMPARE(list->rows()->count(), 0);
        QVERIFY(SignedInFixture::settle(list));
    }

    // Another user, company or server on the same device never sees what was kept.
    void nothingKeptShowsToAnotherOwner_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // The fixture signs in as user 15, so 16 is somebody else. Each row changes one part of
        // the owner and leaves the others alone, which shows that every part counts by itself.
        QTest::newRow("user") << "user_no"
                              << "16";
        QTest::newRow("company") << "comp_id"
                                 << "C2";
        QTest::newRow("profile") << "cust_id"
                                 << "OTHER";
        QTest::newRow("server") << "server"
                                << "127.0.0.1:1";
    }
    void nothingKeptShowsToAnotherOwner()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        keep({"PO 1"});
        const QString server = share()->server();
        // The server and the user number go through their typed setters; the other two rows name a
        // property that can be set from a string.
        if (field == "server")
            share()->setServer(value);
        else if (field == "user_no")
            share()->setUser_no(value.toDouble());
        else
            share()->setProperty(field.toLatin1(), value);
        fx->server.queueJson(reply({"PO 2"}));
        ListScreen *list = openList();
        QCOMPARE(list->rows()->count(), 0);
        QCOMPARE(list->cache_line(), QString());
        // This request went to another address, so the queued reply is not used and there is no
        // fresh list to wait for. The screen is retired and the scripted server's address put back
        // before the test ends.
        if (field == "server") {
            list->retire();
            share()->setServer(server);
            return;
        }
        QCOMPARE(list->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 2"}));
    }

    void logoutClearsTheUsersEntriesOnly()
    {
        keep({"Ann's"});
        // The same list is kept for a second user, which must add an entry and not replace the
        // first: the count becomes two.
        share()->setUser_no(16);
        keep({"Bob's"});
        QCOMPARE(ReplyCache::application().count(), 2);
        // Bob logs out.
        fx->server.queueJson(reply({"fresh"}), 200);
        ListScreen *list = openList();
        QCOMPARE(titles(list), QStringList({"Bob's"}));
        list->logoutButtonHandler();
        list->logoutYesHandler();
        QCOMPARE(ReplyCache::application().count(), 1);
        // Signing the same user in again and finding no rows proves that it was Bob's entry that
        // went. User 15 then still finds Ann's.
        share()->setUser_no(16);
        fx->server.queueJson(reply({"fresh"}));
        list = openList();
        QCOMPARE(list->rows()->count(), 0);
        QVERIFY(SignedInFixture::settle(list));
        fx->nav.pop();
        share()->setUser_no(15);
        fx->server.queueJson(reply({"fresh"}));
        list = openList();
        QCOMPARE(titles(list), QStringList({"Ann's"}));
        QVERIFY(SignedInFixture::settle(list));
    }

    void aDeletedProfileTakesItsEntries()
    {
        share()->setCust_id("CUST-A");
        keep({"A's"});
        share()->setCust_id("CUST-B");
        keep({"B's"});
        // Both entries belong to the same user and path and differ only in the profile, so the
        // profile alone decides which one goes.
        ReplyCache::application().clearProfile(share()->server(), "CUST-A");
        QCOMPARE(ReplyCache::application().count(), 1);
        fx->server.queueJson(reply({"fresh"}));
        ListScreen *list = openList();
        QCOMPARE(titles(list), QStringList({"B's"}));
        QVERIFY(SignedInFixture::settle(list));
    }

    void entriesExpireAfterThirtyDays_data()
    {
        // Thirty days are 2592000000 ms, more than a 32-bit int can hold, so the ages need 64
        // bits.
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a day") << qint64(24LL * 3600 * 1000) << true;
        // The limit itself still counts as fresh; one second later the entry is gone.
        QTest::newRow("thirty days") << ReplyCache::kLifetimeMs << true;
        QTest::newRow("thirty days and a second") << ReplyCache::kLifetimeMs + 1000 << false;
    }
    void entriesExpireAfterThirtyDays()
    {
        QFETCH(qint64, age);
        QFETCH(bool, shown);
        const qint64 storedAt = fx->env.clock.nowMs();
        keep({"PO 1"});
        fx->env.clock.advance(age);
        fx->server.queueJson(reply({"PO 2"}));
        ListScreen *list = openList();
        QCOMPARE(list->rows()->count(), shown ? 1 : 0);
        if (shown) {
            // Not today: the line gives the day as well.
            const QString day =
                QDateTime::fromMSecsSinceEpoch(storedAt).toLocalTime().toString("d MMM HH:mm");
            QCOMPARE(list->cache_line(), "As of " + day);
        } else {
            // The entry is removed by the opening that finds it too old, before the fresh reply
            // has been handled.
            QCOMPARE(ReplyCache::application().count(), 0);
        }
        QVERIFY(SignedInFixture::settle(list));
    }

    void theSizeCapDropsTheLeastRecentlyUsed()
    {
        ReplyCache &cache = ReplyCache::application();
        // Room for two of these lists (each about 40 kB: the title twice), not three.
        const QString big(20000, QLatin1Char('x'));
        // Traced through the loop: users 1 and 2 take about 80 kB, which fits. User 3 brings it to
        // about 120 kB, over the cap, and user 2's list goes because user 1's was opened in
        // between.
        cache.setCapBytes(100000);
        for (const QString user : {"1", "2", "3"}) {
            share()->setUser_no(user.toDouble());
            keep({big + user});
            // Moves the clock so that no two uses share a time; with equal times the order of last
            // use would be undecided.
            fx->env.clock.advance(1000);
            if (user == "2") {
                // User 1's list is used again, so user 2's is the oldest in use.
                share()->setUser_no(1);
                fx->server.queueJson(reply({big + "1"}));
                ListScreen *list = openList();
                QCOMPARE(list->rows()->count(), 1);
                QVERIFY(SignedInFixture::settle(list));
                fx->nav.pop();
                fx->env.clock.advance(1000);
            }
        }
        cache.flush();
        QCOMPARE(cache.count(), 2);
        QVERIFY(cache.sizeBytes() <= cache.capBytes());
        QStringList kept;
        for (const QString user : {"1", "2", "3"}) {
            share()->setUser_no(user.toDouble());
            // A fault stores nothing, so looking changes nothing.
            fx->server.queueFault(ScriptedServer::Fault::Close);
            ListScreen *list = openList();
            // Looked at before settle(), while the rows can only have come from the cache.
            if (list->rows()->count() > 0)
                kept << user;
            QVERIFY(SignedInFixture::settle(list));
            fx->nav.pop();
        }
        QCOMPARE(kept, QStringList({"1", "3"}));
        // What is on the device is what the index counts.
        qint64 onDisk = 0;
        const QStringList files = QDir(cache.folder()).entryList(QDir::Files);
        for (const QString &f : files) {
            // The index is left out of the sum, so the cap is checked against the entries alone.
            if (f != ReplyCache::kIndexName)
                onDisk += QFileInfo(cache.folder() + "/" + f).size();
        }
        cache.flush();
        QVERIFY(onDisk <= cache.capBytes());
    }

    void keptRepliesAreSealed()
    {
        // A long and unusual value, so that finding it in a file cannot be chance.
        share()->setCust_id("CUSTOMER-7781");
        keep({"CONFIDENTIAL-TITLE-4417"});
        ReplyCache &cache = ReplyCache::application();
        cache.flush();
        QDirIterator it(cache.folder(), QDir::Files | QDir::Hidden);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            for (const QByteArray secret :
                 {QByteArray("CONFIDENTIAL-TITLE-4417"), QByteArray("CUSTOMER-7781"),
                  QByteArray("keptList"), ShareData::appSecret().toUtf8()}) {
                QVERIFY2(!bytes.contains(secret), qPrintable(path));
                // The file names are searched as well: a name built from the path or the profile
                // would give it away however well the contents are sealed.
                QVERIFY2(!it.fileName().contains(QString::fromUtf8(secret)), qPrintable(path));
            }
        }
        QCOMPARE(files, 2); // the entry and the index
        // Without the key nothing is read: the list is fetched as though nothing was kept.
        fx->env.vault.lock();
        fx->server.queueJson(reply({"fresh"}));
        ListScreen *list = openList();
        QCOMPARE(list->rows()->count(), 0);
        QVERIFY(SignedInFixture::settle(list));
        // Unlocked again so that the fixture is taken down with its key available.
        fx->env.vault.unlock();
    }

    void offlineShowsTheKeptRowsAndSendsWhenBack()
    {
        const qint64 storedAt = fx->env.clock.nowMs();
        keep({"PO 1"});
        network().setOffline(true);
        ListScreen *list = openList();
        QCOMPARE(titles(list), QStringList({"PO 1"}));
        QCOMPARE(list->cache_line(),
                 "You are offline. Showing what was here at " + hhmm(storedAt) + ".");
        QVERIFY(list->offline());
        // Lets events run for a moment, so that a request sent in spite of being offline would
        // reach the server. The single one counted is from keep().
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 1);
        // Back online, the screen on top fetches again.
        fx->server.queueJson(reply({"PO 2"}));
        // The reply must be queued before this, since the return of the network is itself what
        // starts the fetch.
        network().setOffline(false);
        QVERIFY(fx->server.waitForCount(2));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 2"}));
        QCOMPARE(list->cache_line(), QString());
    }

    void offlineWithNothingKeptSendsNothing()
    {
        network().setOffline(true);
        ListScreen *list = openList();
        QCOMPARE(list->state(), QStringLiteral("alert"));
        QCOMPARE(list->alert_detail(), QStringLiteral("Fail, please try again."));
        // The alert has the same text as for a fault; only this line tells the user that the
        // network is the reason.
        QCOMPARE(list->cache_line(), QStringLiteral("You are offline."));
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 0);
        fx->server.queueJson(reply({"PO 2"}));
        network().setOffline(false);
        QVERIFY(fx->server.waitForCount(1));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(titles(list), QStringList({"PO 2"}));
    }

    void aServerOnTheDeviceIsReachedOffline_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("loopback") << "127.0.0.1:8080" << true;
        // The whole 127 block is loopback, not just 127.0.0.1. The rows also vary the scheme, the
        // port, the letter case and the brackets of an IPv6 address, none of which may change the
        // answer.
        QTest::newRow("loopback with scheme") << "http://127.0.0.2:80" << true;
        QTest::newRow("localhost") << "https://LocalHost:8443" << true;
        QTest::newRow("v6 loopback") << "http://[::1]:8080" << true;
        QTest::newRow("lan") << "192.168.1.5:8080" << false;
        QTest::newRow("name") << "erp.example.com" << false;
        // Begins like a loopback address but is an ordinary host name, so comparing the beginning
        // of the text would be wrong.
        QTest::newRow("name like loopback") << "127.0.0.1.example.com" << false;
    }
    void aServerOnTheDeviceIsReachedOffline()
    {
        QFETCH(QString, server);
        QFETCH(bool, onDevice);
        QCOMPARE(Reachability::onDevice(server), onDevice);
    }

    void aDecisionOfflineIsRefusedAndNeverSentLater()
    {
        network().setOffline(true);
        fx->nav.push("Decision_View");
        // DecisionScreen has no Q_OBJECT, so qobject_cast cannot be used on it. The static cast
        // holds because Decision_View is registered with this class.
        auto *screen = static_cast<DecisionScreen *>(fx->nav.top());
        // The question is asked offline too; the refusal comes only after Yes.
        screen->confirm();
        QCOMPARE(screen->state(), QStringLiteral("confirm"));
        screen->confirmYesHandler();
        QCOMPARE(screen->state(), QStringLiteral("alert"));
        QCOMPARE(screen->alert_detail(), StateHolder::offlineActionText());
        screen->alertCloseHandler();
        // Closing the refusal returns to the screen, so the user can decide again; only the alert
        // for success is set to leave it.
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        network().setOffline(false);
        QTest::qWait(100);
        // A list fetches again when the network returns, but a refused decision must not: by then
        // the user may no longer expect it to take effect.
        QCOMPARE(fx->server.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReplyCache)
#include "tst_replycache.moc"
