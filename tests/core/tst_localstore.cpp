/*
 * Checks the list of company profiles, each with its remembered sign-ins, that cls_LocalStore
 * keeps sealed in one file. init gives each test and data row a fresh environment and takes the
 * two static notices, so that none is left over. Tests change the list through one store and often
 * read it back through a new one, so that a value held just in the first object is not enough.
 * Others make real writes fail, put unreadable bytes in the file, or kill a separate writer
 * process while it rewrites the list.
 */
#include "KeyVault.h"
#include "Platform.h"
#include "PlatformDoubles.h"
#include "SealedStore.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

namespace {

// The profile has no login_list, which the store tells apart from an empty one; several tests
// build on that.
QJsonObject profile(const QString &name, const QString &server, const QString &cust)
{
    return QJsonObject {{"company_name", name}, {"server_address", server}, {"cust_id", cust}};
}

// comp is a QJsonValue so that a test can pass the number 7 or the text 7. last_login counts
// milliseconds in a double, which holds such times exactly.
QJsonObject signIn(const QString &user, const QJsonValue &comp, double lastLogin)
{
    return QJsonObject {{"username", user},
                        {"password", "pw-" + user},
                        {"comp_id", comp},
                        {"last_login", lastLogin}};
}

QStringList names(const QJsonArray &list, const char *field = "company_name")
{
    QStringList out;
    for (const QJsonValue &v : list)
        out << v.toObject().value(field).toString();
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A cap on the size of any file this process writes, so that a write fails for real.
class FileSizeCap
{
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the store can handle; it stays ignored after the cap is
        // gone.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit capped = m_old;
        // Just the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        capped.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    // Lifts the cap at the end of the enclosing block. The limit holds for the whole process, so
    // the tests keep that block short.
    ~FileSizeCap() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
    bool ok() const { return m_ok; }

private:
    rlimit m_old {};
    // False when the system refused the limit; a test must check it, or its write might succeed.
    bool m_ok = false;
};

} // namespace

class TestLocalStore : public QObject
{
    Q_OBJECT

private:
    QString folder() const { return env->dataDir() + "/store"; }
    QString entryPath() const { return folder() + "/" + cls_LocalStore::kEntry; }
    qint64 now() const { return env->clock.nowMs(); }

private slots:
    void init()
    {
        // cleanup has already emptied env. reset alone would build the new environment before
        // destroying the old one, and the two would exist side by side.
        env.reset(new TestEnvironment);
        cls_LocalStore::takeUnreadableNotice();
        cls_LocalStore::takeWriteFailedNotice();
    }
    void cleanup() { env.reset(); }

    void freshDeviceIsEmpty()
    {
        cls_LocalStore store;
        QVERIFY(store.readCompanies().isEmpty());
        QVERIFY(store.readLogin("C1", "h").isEmpty());
        // With no profile stored, neither the prune nor a sign-in has anything to work on, so no
        // file may appear.
        store.deleteExpiryLogin();
        store.writeLogin("C1", "h", QJsonArray {signIn("ali", 1, double(now()))});
        QVERIFY2(!QFile::exists(entryPath()), "nothing is written before the first profile");
        QVERIFY(store.readCompanies().isEmpty());
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());
        QVERIFY(!cls_LocalStore::takeWriteFailedNotice());
    }

    void addDeleteKeepOrder()
    {
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h1", "C1"));
        store.writeCompanies(profile("B", "h2", "C2"));
        QCOMPARE(names(store.writeCompanies(profile("C", "h3", "C3"))),
                 QStringList({"A", "B", "C"}));
        QCOMPARE(names(store.deleteCompany(1)), QStringList({"A", "C"}));
        QCOMPARE(names(cls_LocalStore().readCompanies()), QStringList({"A", "C"}));

        store.deleteCompany(0);
        QVERIFY(store.deleteCompany(0).isEmpty());
        QVERIFY2(QFile::exists(entryPath()), "the last delete leaves an entry with an empty list");
        QVERIFY(store.readCompanies().isEmpty());
        QVERIFY(!cls_LocalStore::takeWriteFailedNotice());
    }

    void positionOutsideTheListChangesNothing()
    {
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h1", "C1"));
        const QByteArray before = bytesOf(entryPath());
        QCOMPARE(names(store.deleteCompany(1)), QStringList {"A"});
        // With one profile, 1 is the first position past the end and -1 lies before the start; the
        // file must keep the very same bytes after both.
        QCOMPARE(names(store.updateCompany(-1, "X", "x", "x")), QStringList {"A"});
        QCOMPARE(bytesOf(entryPath()), before);
    }

    void writeCompaniesDropsScreenMarksAndKeepsTypes()
    {
        cls_LocalStore store;
        QJsonObject p = profile("A", "h", "C1");
        p.insert("index", 0);
        p.insert("selected", 1);
        store.writeCompanies(p);
        // One comp_id is the number 7, the other the text 7. The types must survive sealing and
        // reading, and the checks below tell them apart.
        store.writeLogin("C1", "h", QJsonArray {signIn("num", 7, 5.0), signIn("text", "7", 6.0)});
        const QJsonObject stored = cls_LocalStore().readCompanies().first().toObject();
        QVERIFY(!stored.contains("index"));
        QVERIFY(!stored.contains("selected"));
        QCOMPARE(stored.value("cust_id").toString(), QStringLiteral("C1"));
        const QJsonArray logins = stored.value("login_list").toArray();
        QVERIFY(logins.at(0).toObject().value("comp_id").isDouble());
        QVERIFY(logins.at(1).toObject().value("comp_id").isString());
        QCOMPARE(logins.at(1).toObject().value("password").toString(), QStringLiteral("pw-text"));
    }

    void updateKeepsRememberedSignIns()
    {
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h1", "C1"));
        store.writeCompanies(profile("B", "h2", "C2"));
        const QJsonArray logins {signIn("ali", 1, 100.0)};
        store.writeLogin("C1", "h1", logins);
        // Both parts of the lookup key change. The sign-ins sit inside the profile, so they move
        // along: found under C9 and h9, no longer under C1 and h1.
        const QJsonArray returned = store.updateCompany(0, "A2", "h9", "C9");
        QCOMPARE(returned, cls_LocalStore().readCompanies());
        const QJsonObject p = returned.at(0).toObject();
        QCOMPARE(p.value("company_name").toString(), QStringLiteral("A2"));
        QCOMPARE(p.value("server_address").toString(), QStringLiteral("h9"));
        QCOMPARE(p.value("cust_id").toString(), QStringLiteral("C9"));
        QCOMPARE(p.value("login_list").toArray(), logins);
        QCOMPARE(returned.at(1).toObject(), profile("B", "h2", "C2"));
        QCOMPARE(store.readLogin("C9", "h9"), logins);
        QVERIFY(store.readLogin("C1", "h1").isEmpty());
    }

    void sameCustomerAndServerTwice()
    {
        // Profiles may share customer and server. A write then goes to the first match, while a
        // read takes the last match that has a login_list.
        cls_LocalStore store;
        store.writeCompanies(profile("first", "h", "C1"));
        store.writeCompanies(profile("second", "h", "C1"));
        store.writeCompanies(profile("upper", "H", "C1"));
        const QJsonArray mine {signIn("ali", 1, 1.0)};

        store.writeLogin("C1", "h", mine);
        QJsonArray stored = store.readCompanies();
        QCOMPARE(stored.at(0).toObject().value("login_list").toArray(), mine);
        QVERIFY(!stored.at(1).toObject().contains("login_list"));
        // The second holds no list, so the first's is the last one found.
        QCOMPARE(store.readLogin("C1", "h"), mine);
        QVERIFY(store.readLogin("C1", "H").isEmpty()); // exact, case-sensitive

        // A later profile with a list, even an empty one, wins the read.
        QJsonObject withList = profile("fourth", "h", "C1");
        // At position 3, bob now hides ali at position 0. The empty list stored next, at position
        // 4, hides bob in turn, so the read gives nothing.
        withList.insert("login_list", QJsonArray {signIn("bob", 2, 2.0)});
        store.writeCompanies(withList);
        QCOMPARE(names(store.readLogin("C1", "h"), "username"), QStringList {"bob"});
        withList.insert("login_list", QJsonArray());
        store.writeCompanies(withList);
        QVERIFY(store.readLogin("C1", "h").isEmpty());

        // The write still goes to the first.
        store.writeLogin("C1", "h", QJsonArray {signIn("cem", 3, 3.0)});
        stored = store.readCompanies();
        QCOMPARE(names(stored.at(0).toObject().value("login_list").toArray(), "username"),
                 QStringList {"cem"});
        QCOMPARE(names(stored.at(3).toObject().value("login_list").toArray(), "username"),
                 QStringList {"bob"});
    }

    void writeLoginForUnknownProfileKeepsNothing()
    {
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h", "C1"));
        const QJsonArray before = store.readCompanies();
        store.writeLogin("C2", "h", QJsonArray {signIn("ali", 1, 1.0)});
        QCOMPARE(store.readCompanies(), before);
        QVERIFY(store.readLogin("C2", "h").isEmpty());
        QVERIFY(!cls_LocalStore::takeWriteFailedNotice());
    }

    void pruneAtThirtyDays_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("stays");
        QTest::newRow("exactly thirty days") << cls_LocalStore::kLoginLifetimeMs << true;
        QTest::newRow("one ms more") << cls_LocalStore::kLoginLifetimeMs + 1 << false;
        QTest::newRow("one ms less") << cls_LocalStore::kLoginLifetimeMs - 1 << true;
        QTest::newRow("just now") << qint64(0) << true;
        // qint64 comes first so that the product is 64-bit: 365 times 86400000 is 31536000000, too
        // much for an int.
        QTest::newRow("a year") << qint64(365) * 86400000 << false;
        QTest::newRow("clock set back") << qint64(-86400000) << true;
    }
    void pruneAtThirtyDays()
    {
        QFETCH(qint64, age);
        QFETCH(bool, stays);
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h", "C1"));
        // The row at exactly thirty days needs env's clock to stand still from this call to the
        // prune.
        store.writeLogin("C1", "h", QJsonArray {signIn("ali", 1, double(now() - age))});
        store.deleteExpiryLogin();
        QCOMPARE(cls_LocalStore().readLogin("C1", "h").size(), stays ? 1 : 0);
    }

    void pruneTakesConsecutiveExpired()
    {
        const double old = double(now() - cls_LocalStore::kLoginLifetimeMs - 1);
        {
            cls_LocalStore store;
            store.writeCompanies(profile("A", "h1", "C1"));
            store.writeCompanies(profile("B", "h2", "C2"));
            // Two expired entries stand next to each other. A loop that removes one and then steps
            // on would skip old2, since it moves into the freed place.
            store.writeLogin("C1", "h1",
                             QJsonArray {signIn("old1", 1, old), signIn("old2", 2, old - 5),
                                         signIn("now", 3, double(now()))});
            store.deleteExpiryLogin();
        }
        // Next start: a new accessor finds the pruned list.
        cls_LocalStore next;
        QCOMPARE(names(next.readLogin("C1", "h1"), "username"), QStringList {"now"});
        QVERIFY2(!next.readCompanies().at(1).toObject().contains("login_list"),
                 "a profile without remembered sign-ins gets no list from the prune");
    }

    void unreadableEntryIsMovedAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage bytes") << "garbage";
        QTest::newRow("sealed object") << "object";
        QTest::newRow("sealed array of numbers") << "numbers";
        QTest::newRow("sealed text that is not JSON") << "text";
        QTest::newRow("sealed under another key") << "otherkey";
    }
    void unreadableEntryIsMovedAside()
    {
        QFETCH(QString, kind);
        const QByteArray list = QJsonDocument(QJsonArray {profile("A", "h", "C1")}).toJson();
        MemoryKeyVault otherVault;
        SealedStore mine(folder(), env->vault);
        SealedStore other(folder(), otherVault);
        if (kind == "garbage") {
            QVERIFY(QDir().mkpath(folder()));
            QFile f(entryPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // f closes at the end of this branch, so the bytes are on disk before they are read
            // back below.
            f.write(QByteArray(500, '\x5a'));
        } else if (kind == "object") {
            QVERIFY(mine.write(cls_LocalStore::kEntry, R"({"company_name":"A"})"));
        } else if (kind == "numbers") {
            // This opens with the right key and is valid JSON, but its elements are no profiles,
            // which counts as unreadable just like a broken seal.
            QVERIFY(mine.write(cls_LocalStore::kEntry, "[1,2]"));
        } else if (kind == "text") {
            QVERIFY(mine.write(cls_LocalStore::kEntry, "[{\"a\":"));
        } else {
            QVERIFY(other.write(cls_LocalStore::kEntry, list));
        }
        const QByteArray original = bytesOf(entryPath());

        cls_LocalStore store;
        QVERIFY(store.readCompanies().isEmpty());
        QVERIFY(cls_LocalStore::takeUnreadableNotice());
        QVERIFY(!cls_LocalStore::takeUnreadableNotice()); // told once

        const QStringList aside = QDir(folder()).entryList({"*.unreadable-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        const QString asidePath = folder() + "/" + aside.first();
        QCOMPARE(bytesOf(asidePath), original);

        // Treated as missing: the prune and writeLogin do nothing, a new profile starts afresh.
        store.deleteExpiryLogin();
        store.writeLogin("C1", "h", QJsonArray {signIn("ali", 1, 1.0)});
        QVERIFY(!QFile::exists(entryPath()));
        QCOMPARE(names(store.writeCompanies(profile("B", "h2", "C2"))), QStringList {"B"});
        QCOMPARE(names(cls_LocalStore().readCompanies()), QStringList {"B"});
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());
        QCOMPARE(bytesOf(asidePath), original);
    }

    void failedWriteKeepsTheEntry_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("writeCompanies") << "add";
        QTest::newRow("updateCompany") << "update";
        QTest::newRow("writeLogin") << "login";
    }
    void failedWriteKeepsTheEntry()
    {
        QFETCH(QString, operation);
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h", "C1"));
        store.writeLogin("C1", "h", QJsonArray {signIn("ali", 1, 1.0)});
        const QJsonArray before = store.readCompanies();
        const QByteArray bytes = bytesOf(entryPath());
        const QString big(20000, QLatin1Char('x')); // far past the cap below
        QJsonArray result;
        {
            // The cap leaves room for the present entry and 200 bytes, while the new one needs
            // over 20000. The write therefore starts and breaks off partway.
            FileSizeCap cap(rlim_t(bytes.size() + 200));
            QVERIFY(cap.ok());
            if (operation == "add")
                result = store.writeCompanies(profile(big, "h2", "C2"));
            else if (operation == "update")
                result = store.updateCompany(0, big, "h", "C1");
            else
                store.writeLogin("C1", "h", QJsonArray {signIn(big, 1, 2.0)});
        }
        QVERIFY(cls_LocalStore::takeWriteFailedNotice());
        QVERIFY(!cls_LocalStore::takeWriteFailedNotice());
        // writeLogin returns nothing, so result is filled in the other two cases alone; it must be
        // the list as it still is on disk.
        if (operation != "login")
            QCOMPARE(result, before);
        QCOMPARE(bytesOf(entryPath()), bytes);
        QCOMPARE(cls_LocalStore().readCompanies(), before);
        // The entry must be the sole file left, so a failed write also has to remove its temporary
        // file.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList {cls_LocalStore::kEntry});
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());
    }

    void noticeSpeaksOfTheLatestChange()
    {
        cls_LocalStore store;
        store.writeCompanies(profile("A", "h", "C1"));
        {
            FileSizeCap cap(10);
            QVERIFY(cap.ok());
            store.deleteExpiryLogin(); // fails; nobody takes the notice
        }
        // This write succeeds and must clear the notice left pending by the failed one.
        store.writeCompanies(profile("B", "h", "C2"));
        QVERIFY2(!cls_LocalStore::takeWriteFailedNotice(),
                 "a change that was written is not reported as failed");
        QCOMPARE(names(store.readCompanies()), QStringList({"A", "B"}));
    }

    void noPlaintextOnDisk()
    {
        // This vault keeps its key in files under the data folder, so the scan below covers the
        // key files along with the store.
        DeviceKeyVault vault(env->dataDir() + "/keys", folder(), nullptr);
        vault.fetch();
        QCOMPARE(vault.state(), KeyVault::State::Ready);
        // Platform is handed a pointer to a local object, so the environment's own vault is put
        // back below before this one is destroyed.
        Platform::setKeyVault(&vault);
        const QString server = "erp.secret-host.example:8080";
        const QString cust = "CUST-93517";
        const QString password = "Tr0ub4dor&3-pw";
        {
            cls_LocalStore store;
            store.writeCompanies(profile("Head office", server, cust));
            QJsonObject login = signIn("ali", 1, double(now()));
            login.insert("password", password);
            store.writeLogin(cust, server, QJsonArray {login});
            store.updateCompany(0, "Head office", server, cust);
            store.deleteExpiryLogin();
            // Reading the password back proves that it was stored; otherwise finding it nowhere
            // would mean nothing.
            QCOMPARE(store.readLogin(cust, server).first().toObject().value("password").toString(),
                     password);
        }
        Platform::setKeyVault(&env->vault);

        QStringList scanned;
        QDirIterator it(env->dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = bytesOf(path);
            for (const QString &secret : {server, cust, password}) {
                QVERIFY2(!bytes.contains(secret.toUtf8()), qPrintable(path));
                // QString holds UTF-16, two bytes per unit. A secret written straight from memory
                // would slip past the UTF-8 search, so its raw form is looked for as well.
                const QByteArray wide(reinterpret_cast<const char *>(secret.utf16()),
                                      secret.size() * 2);
                QVERIFY2(!bytes.contains(wide), qPrintable(path));
            }
            scanned << QDir(env->dataDir()).relativeFilePath(path);
        }
        // An empty folder would pass the loop above, so the files that must exist are checked by
        // name.
        QVERIFY2(scanned.contains("store/" + cls_LocalStore::kEntry),
                 qPrintable(scanned.join(',')));
        QVERIFY2(scanned.contains("keys/profile-store.key"), qPrintable(scanned.join(',')));
        QVERIFY2(scanned.contains("store/key-location"), qPrintable(scanned.join(',')));
    }

    void killedWriterLeavesACompleteList()
    {
        // Both processes take the key from the same key file.
        const QString keyDir = env->dataDir() + "/keys";
        DeviceKeyVault vault(keyDir, folder(), nullptr);
        vault.fetch();
        QCOMPARE(vault.state(), KeyVault::State::Ready);
        const int profiles = 200;
        const int logins = 20;
        {
            // Long passwords make the list big, so that writing its bytes is a good share of
            // each rewrite and kills land there too. Sealed in one go: adding 200 profiles one
            // by one would rewrite the growing list 200 times.
            QJsonArray all;
            for (int i = 0; i < profiles; ++i) {
                // The first profile's company_name carries the number of the write, starting at
                // gen-0; host and customer stay fixed so that each profile can be checked by
                // position.
                QJsonObject p = profile(QStringLiteral("gen-0"), QStringLiteral("host-%1").arg(i),
                                        QStringLiteral("C%1").arg(i));
                QJsonArray list;
                for (int j = 0; j < logins; ++j) {
                    QJsonObject login = signIn(QStringLiteral("user-%1-%2").arg(i).arg(j), j, 1e12);
                    login.insert("password", QString(500, QLatin1Char('p')));
                    list.append(login);
                }
                p.insert("login_list", list);
                all.append(p);
            }
            QVERIFY(SealedStore(folder(), vault)
                        .write(cls_LocalStore::kEntry,
                               QJsonDocument(all).toJson(QJsonDocument::Compact)));
            QCOMPARE(cls_LocalStore(folder(), vault).readCompanies().size(), profiles);
        }

        // Kill at random moments until several kills have landed while the new bytes were
        // being written (this writer's temporary file is left behind), which is the moment a
        // non-atomic write would leave a broken entry.
        int rounds = 0;
        int inTemp = 0;
        int landed = 0;
        for (; rounds < 200 && inTemp < 2; ++rounds) {
            // Rounds number their writes from 1000000, 2000000 and so on, so a number from an
            // earlier round cannot pass for a new one as long as a round makes fewer than a
            // million writes.
            const qint64 first = qint64(rounds + 1) * 1000000;
            QProcess writer;
            // STORE_WRITER_PATH comes from the build and must be a string literal for
            // QStringLiteral. The writer reports its writes as numbers, one per line, and both the
            // timing and the checks below rely on those lines.
            writer.start(QStringLiteral(STORE_WRITER_PATH),
                         {folder(), keyDir, QString::number(first)});
            QVERIFY(writer.waitForStarted());
            // Time one rewrite, then kill at a uniform moment within the next one.
            QByteArray out;
            QElapsedTimer clock;
            clock.start();
            qint64 firstAt = -1;
            qsizetype firstLines = 0;
            qint64 cycleUs = 0;
            // The first output sets the starting point, as it includes the start of the process;
            // later lines give the average. With one line at 40 ms and three at 60 ms, 20000
            // microseconds over two lines make 10000.
            while (cycleUs == 0) {
                QVERIFY2(writer.waitForReadyRead(20000), "the writer stopped writing");
                out += writer.readAllStandardOutput();
                const qsizetype lines = out.count('\n');
                if (firstAt < 0 && lines > 0) {
                    firstAt = clock.nsecsElapsed();
                    firstLines = lines;
                } else if (firstAt >= 0 && lines > firstLines) {
                    // At least 1, because 0 would keep the loop going.
                    cycleUs = qMax<qint64>(
                        1, (clock.nsecsElapsed() - firstAt) / 1000 / (lines - firstLines));
                }
            }
            QThread::usleep(QRandomGenerator::global()->bounded(quint64(cycleUs)));
            // Read before the kill, as processId returns 0 once the process has ended.
            const qint64 pid = writer.processId();
            QThread::usleep(QRandomGenerator::global()->bounded(30000));
            writer.kill(); // SIGKILL
            QVERIFY(writer.waitForFinished());
            // CrashExit shows that the kill ended the writer; a normal exit would mean it had
            // stopped by itself.
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            out += writer.readAllStandardOutput();
            QList<QByteArray> lines = out.split('\n');
            // A kill can cut a line short, and the start of a number is itself a valid but wrong
            // number. With no text after the last newline, split leaves an empty piece, which goes
            // the same way.
            lines.removeLast(); // the piece after the last newline, if any
            QVERIFY(!lines.isEmpty());
            const qint64 reported = lines.last().toLongLong();
            QVERIFY(reported >= first);

            cls_LocalStore reader(folder(), vault);
            // A torn entry would be moved aside and read as empty, so the notice and the size both
            // reveal it.
            const QJsonArray list = reader.readCompanies();
            QVERIFY(!cls_LocalStore::takeUnreadableNotice());
            QCOMPARE(list.size(), profiles);
            for (int i = 0; i < profiles; ++i) {
                const QJsonObject p = list.at(i).toObject();
                QCOMPARE(p.value("server_address").toString(), QStringLiteral("host-%1").arg(i));
                QCOMPARE(p.value("login_list").toArray().size(), logins);
            }
            // The last write it reported, or the one after it if that one landed.
            const QString name = list.at(0).toObject().value("company_name").toString();
            const bool old = name == QStringLiteral("gen-%1").arg(reported);
            // The writer can die after a write took effect but before its line came out, so one
            // number beyond the last reported is right as well; two would not be.
            const bool next = name == QStringLiteral("gen-%1").arg(reported + 1);
            QVERIFY2(old || next, qPrintable(name + " after " + QString::number(reported)));
            if (next)
                ++landed;
            // The pid in the name keeps temporary files left by earlier rounds from being counted
            // again.
            const QString temp = QStringLiteral("*.tmp-%1-*").arg(pid);
            if (!QDir(folder()).entryList({temp}, QDir::Files).isEmpty())
                ++inTemp;
        }
        qInfo("%d kills: %d while writing the new bytes, %d after an unreported write landed",
              rounds, inTemp, landed);
        // Without a kill during a write the rounds would prove nothing about it, so that counts as
        // a failure.
        QVERIFY2(inTemp > 0, "no kill landed while the entry was being written");
        QVERIFY(QDir(folder()).entryList({"*.unreadable-*"}, QDir::Files).isEmpty());
    }

private:
    // Empty outside a test; the helpers and tests above use it without checking, so init has to
    // run first.
    std::unique_ptr<TestEnvironment> env;
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "tst_localstore.moc"
