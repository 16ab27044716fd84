// The app's own lock over the sealed store, on a clock of the test's own: setting,
// changing and removing the PIN, wrong PINs and the wait across a restart, locking after
// time in the background, "Forgot PIN", and no PIN or hash in any file in the clear.
#include "AppLock.h"
#include "ReplyCache.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Each test function starts with a fresh environment and a newly loaded lock. Whatever a check
// finds after restart() was therefore read back from the store, not carried over in memory.
class TestAppLock : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // Declared after m_env so that it is destroyed first: the lock is built on that environment's
    // vault and clock.
    std::unique_ptr<AppLock> m_lock;

    QString storeDir() const { return m_env->dataDir() + QStringLiteral("/store"); }

    // A lock as the app makes it at start: over the same store, read afresh.
    void restart()
    {
        // Only what is in the store reaches the new lock. A device check set on the old one, or
        // its place as the installed lock, has to be given again by the test.
        m_lock = std::make_unique<AppLock>(storeDir(), m_env->vault, m_env->clock);
        m_lock->load();
    }

    // Runs one step to its end; whether it succeeded.
    bool run(const std::function<void()> &step)
    {
        // The spy has to listen before the step runs, because a step may finish inside its own
        // call and that signal would otherwise be missed. The wait is then skipped. A step with no
        // signal within 30 s gives false, just as a refused one does.
        QSignalSpy finished(m_lock.get(), &AppLock::finished);
        step();
        if (finished.isEmpty() && !finished.wait(30000))
            return false;
        return finished.first().first().toBool();
    }

    bool setPin(const QString &pin)
    {
        // The same text goes in as PIN and repeat; the test of mismatched entries calls the lock
        // directly.
        return run([&] { m_lock->setPin(pin, pin); });
    }
    bool unlock(const QString &pin)
    {
        return run([&] { m_lock->unlock(pin); });
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        restart();
    }
    void cleanup()
    {
        // The lock goes before the environment whose vault and clock it was built on.
        m_lock.reset();
        m_env.reset();
    }

    void aPinIsSetChangedAndRemoved()
    {
        QVERIFY(!m_lock->enabled());
        QVERIFY(setPin("2468"));
        QVERIFY(m_lock->enabled());
        // Set, it asks at the next start.
        restart();
        QVERIFY(m_lock->enabled());
        QVERIFY(m_lock->locked());
        QVERIFY(unlock("2468"));
        QVERIFY(!m_lock->locked());

        // Changed only with the current PIN.
        QVERIFY(!run([&] { m_lock->changePin("1111", "13579", "13579"); }));
        QVERIFY(run([&] { m_lock->changePin("2468", "13579", "13579"); }));
        restart();
        // The old PIN is refused by a freshly loaded lock, so the change reached the store. This
        // single failure brings no wait, and the new PIN can be tried straight after.
        QVERIFY(!unlock("2468"));
        QVERIFY(unlock("13579"));

        // Removed only with it too; then the next start asks nothing.
        QVERIFY(!run([&] { m_lock->removePin("2468"); }));
        QVERIFY(run([&] { m_lock->removePin("13579"); }));
        restart();
        QVERIFY(!m_lock->enabled());
        QVERIFY(!m_lock->locked());
    }

    void onlyFourToEightDigitsTypedTwice_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("kept");
        QTest::newRow("four digits") << "0000"
                                     << "0000" << true;
        QTest::newRow("eight digits") << "12345678"
                                      << "12345678" << true;
        QTest::newRow("three digits") << "123"
                                      << "123" << false;
        QTest::newRow("nine digits") << "123456789"
                                     << "123456789" << false;
        QTest::newRow("a letter") << "12a4"
                                  << "12a4" << false;
        // These four characters are digits in Unicode too, so a general digit test would let them
        // through; only 0 to 9 count.
        QTest::newRow("other digits")
            << QString::fromUtf8("١٢٣٤") << QString::fromUtf8("١٢٣٤") << false;
        QTest::newRow("not the same twice") << "1234"
                                            << "1243" << false;
    }
    void onlyFourToEightDigitsTypedTwice()
    {
        QFETCH(QString, pin);
        QFETCH(QString, repeat);
        QFETCH(bool, kept);
        QCOMPARE(run([&] { m_lock->setPin(pin, repeat); }), kept);
        QCOMPARE(m_lock->enabled(), kept);
        // A refusal leaves a message for the user, and a kept PIN leaves none.
        QCOMPARE(m_lock->message().isEmpty(), kept);
    }

    void wrongPinsWaitLongerAcrossARestart()
    {
        QVERIFY(setPin("2468"));
        restart();
        for (int i = 0; i < AppLock::kFreeFailures - 1; ++i) {
            QVERIFY(!unlock("0000"));
            QCOMPARE(m_lock->waitMs(), 0);
        }
        // The fifth: a wait of 30 s, which a restart does not clear.
        QVERIFY(!unlock("0000"));
        // The exact figure can be compared because the clock stands still until the test advances
        // it, however long checking a PIN really takes.
        QCOMPARE(m_lock->waitMs(), 30000);
        restart();
        QCOMPARE(m_lock->failures(), AppLock::kFreeFailures);
        QCOMPARE(m_lock->waitMs(), 30000);
        // Meanwhile even the right PIN is not tried.
        QVERIFY(!unlock("2468"));
        QVERIFY(m_lock->locked());
        QVERIFY(m_lock->message().contains("30 s"));
        // Advancing by exactly the wait is enough: at 30000 ms the next PIN is tried again.
        m_env->clock.advance(30000);
        // Each further wrong PIN doubles the wait.
        QVERIFY(!unlock("0000"));
        // Sixth failure: 30000 doubled once. The right PIN refused during the wait did not count,
        // or this would be the seventh and give 120000.
        QCOMPARE(m_lock->waitMs(), 60000);
        m_env->clock.advance(60000);
        QVERIFY(!unlock("0000"));
        QCOMPARE(m_lock->waitMs(), 120000);
        m_env->clock.advance(120000);
        // The right one ends the count.
        QVERIFY(unlock("2468"));
        // Checked again after a restart, so the cleared count must have been stored as well.
        QCOMPARE(m_lock->failures(), 0);
        restart();
        QCOMPARE(m_lock->failures(), 0);
        QCOMPARE(m_lock->waitMs(), 0);
    }

    void itLocksAfterTimeInTheBackground_data()
    {
        // The limit is inclusive: with 1 minute, 59999 ms away stays open and 60000 ms locks. With
        // 0 minutes, even no time away locks.
        QTest::addColumn<int>("minutes");
        QTest::addColumn<qint64>("away");
        QTest::addColumn<bool>("locks");
        QTest::newRow("at once") << 0 << qint64(0) << true;
        QTest::newRow("one minute, back sooner") << 1 << qint64(59999) << false;
        QTest::newRow("one minute, back then") << 1 << qint64(60000) << true;
        QTest::newRow("five minutes, back after four") << 5 << qint64(240000) << false;
        QTest::newRow("fifteen minutes, back after an hour") << 15 << qint64(3600000) << true;
    }
    void itLocksAfterTimeInTheBackground()
    {
        QFETCH(int, minutes);
        QFETCH(qint64, away);
        QFETCH(bool, locks);
        QVERIFY(setPin("2468"));
        QVERIFY(m_lock->setLockAfterMinutes(minutes));
        restart();
        QCOMPARE(m_lock->lockAfterMinutes(), minutes);
        // The restart left the lock closed. Without unlocking here, the rows that expect it to
        // stay open would fail whatever the time away.
        QVERIFY(unlock("2468"));
        m_lock->wentToBackground();
        m_env->clock.advance(away);
        m_lock->cameBack();
        QCOMPARE(m_lock->locked(), locks);
        QCOMPARE(AppLock::signInsOpen(), true); // none installed
        // Not every number of minutes is accepted: 2 is refused, while the 0, 1, 5 and 15 of the
        // rows are taken.
        QVERIFY(!m_lock->setLockAfterMinutes(2));
    }

    void rememberedSignInsStayClosedWhileLocked()
    {
        cls_LocalStore profiles(storeDir(), m_env->vault);
        profiles.writeCompanies(QJsonObject {
            {"company_name", "Mutiara"}, {"server_address", "127.0.0.1:1"}, {"cust_id", "DEMO01"}});
        const QJsonArray remembered {QJsonObject {{"username", "manager"}, {"password", "pw"}}};
        profiles.writeLogin("DEMO01", "127.0.0.1:1", remembered);
        AppLock::install(m_lock.get());
        // No lock set: nothing changes.
        QCOMPARE(profiles.readLogin("DEMO01", "127.0.0.1:1"), remembered);
        QVERIFY(setPin("2468"));
        restart();
        AppLock::install(m_lock.get());
        QVERIFY(profiles.readLogin("DEMO01", "127.0.0.1:1").isEmpty());
        QVERIFY(unlock("2468"));
        // The sign-ins were only withheld while locked; the same entries come back after the
        // unlock.
        QCOMPARE(profiles.readLogin("DEMO01", "127.0.0.1:1"), remembered);
        // The installed pointer does not own the lock, so it is cleared before cleanup() destroys
        // it. Other tests also count on none being installed.
        AppLock::install(nullptr);
    }

    void forgotPinKeepsOnlyTheProfiles()
    {
        // A second store object over the lock's own folder and vault, used to look from outside at
        // what forgotPin() leaves.
        cls_LocalStore profiles(storeDir(), m_env->vault);
        for (const char *cust : {"DEMO01", "DEMO02"}) {
            profiles.writeCompanies(QJsonObject {
                {"company_name", cust}, {"server_address", "127.0.0.1:1"}, {"cust_id", cust}});
            profiles.writeLogin(cust, "127.0.0.1:1",
                                {QJsonObject {{"username", "manager"}, {"password", "pw"}}});
        }
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY(QDir().mkpath(cache));
        QFile cached(cache + "/picture.bin");
        QVERIFY(cached.open(QIODevice::WriteOnly));
        cached.write("cached");
        cached.close();

        // A reply kept for each profile.
        const auto kept = [](const char *cust) {
            // Built in one place so that put() and find() use equal requests; only the customer
            // differs between the two.
            return ReplyCache::Request {
                {"127.0.0.1:1", cust, "1", "1"}, "workflow/getWorkflowList", {{"comp_id", "1"}}};
        };
        for (const char *cust : {"DEMO01", "DEMO02"})
            ReplyCache::application().put(kept(cust), R"({"code":200,"wf_list":[]})");
        ReplyCache::application().flush();
        // Shows that the reply could be found beforehand, so its absence later means it was
        // removed.
        QVERIFY(ReplyCache::application().find(kept("DEMO02")).found);

        QVERIFY(setPin("2468"));
        restart();
        // Leaves one failure on the count, so the zero at the end shows that forgotPin() clears
        // it. The lock is still closed when forgotPin() runs.
        QVERIFY(!unlock("0000"));
        QVERIFY(run([&] { m_lock->forgotPin(); }));
        ReplyCache::application().flush();
        QVERIFY(!ReplyCache::application().find(kept("DEMO01")).found);
        QVERIFY(!ReplyCache::application().find(kept("DEMO02")).found);
        QVERIFY(!m_lock->enabled());
        QVERIFY(!m_lock->locked());
        QCOMPARE(profiles.readCompanies().size(), 2);
        QVERIFY(profiles.readLogin("DEMO01", "127.0.0.1:1").isEmpty());
        QVERIFY(profiles.readLogin("DEMO02", "127.0.0.1:1").isEmpty());
        QVERIFY(!QFile::exists(cache + "/picture.bin"));
        restart();
        QVERIFY(!m_lock->enabled());
        QCOMPARE(m_lock->failures(), 0);
    }

    void theDeviceMayVouchInPlaceOfThePin()
    {
        // The lock is given a pointer to this local object, which is gone before cleanup() runs;
        // hence the nullptr at the end.
        FakeDeviceAuth device;
        m_lock->setDeviceAuth(&device);
        // Offered only with a PIN set and a device that can check.
        QVERIFY(!m_lock->deviceCheckOffered());
        QVERIFY(setPin("2468"));
        restart();
        m_lock->setDeviceAuth(&device);
        QVERIFY(m_lock->deviceCheckOffered());
        // Another's finger: still locked, and no wrong PIN counted.
        m_lock->unlockWithDevice();
        // The request stays open until the device answers, so run() wraps the answer here and not
        // the request.
        QVERIFY(m_lock->busy());
        QVERIFY(!run([&] { device.answer(false); }));
        QVERIFY(m_lock->locked());
        QCOMPARE(m_lock->failures(), 0);
        // Not while the wait after wrong PINs runs.
        for (int i = 0; i < AppLock::kFreeFailures; ++i)
            QVERIFY(!unlock("0000"));
        QVERIFY(!run([&] { m_lock->unlockWithDevice(); }));
        // Still the one request from before: during the wait the lock refuses by itself, without
        // asking the device.
        QCOMPARE(device.asks, 1);
        m_env->clock.advance(30000);
        // The owner's.
        m_lock->unlockWithDevice();
        QVERIFY(run([&] { device.answer(true); }));
        QVERIFY(!m_lock->locked());
        // The device's yes clears the five wrong PINs too, as the right PIN would.
        QCOMPARE(m_lock->failures(), 0);
        device.present = false;
        m_lock->setDeviceAuth(&device);
        QVERIFY(!m_lock->deviceCheckOffered());
        m_lock->setDeviceAuth(nullptr);
    }

    void noPinOrHashInAnyFile()
    {
        // Both PINs have eight digits, so a chance match within sealed bytes is all but
        // impossible.
        QVERIFY(setPin("97531864"));
        QVERIFY(m_lock->setLockAfterMinutes(5));
        restart();
        // A wrong PIN is tried as well, so that whatever a failure writes is among the files
        // searched.
        QVERIFY(!unlock("11112222"));
        QVERIFY(unlock("97531864"));
        const QByteArray ids[] = {"97531864", "11112222", "$argon2id$", "argon2id", "pin_hash"};
        int files = 0;
        // Hidden files and subfolders are included, since a plain listing would pass over them.
        QDirIterator it(m_env->dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            ++files;
            for (const QByteArray &id : ids)
                QVERIFY2(!bytes.contains(id), qPrintable(f.fileName() + " holds " + id));
        }
        // With no files the loop would check nothing and the test would pass emptily.
        QVERIFY(files > 0);
    }
};

// No GUI is needed, but the core application is: QSignalSpy::wait() runs an event loop.
QTEST_GUILESS_MAIN(TestAppLock)
#include "tst_applock.moc"
