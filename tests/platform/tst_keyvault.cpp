/*
 * Runs DeviceKeyVault, SealedStore and cls_LocalStore together over real folders and an in-memory
 * keychain, checking where the key ends up and what becomes of sealed entries when it cannot be
 * had. A run of the application is a new vault over the same key folder, store folder and
 * keychain, so a test makes several in turn to imitate restarts. What carries over between them is
 * the files below env and the secrets in the keychain double, and init() renews both. Results are
 * judged by raw file bytes, modes and recorded file system calls as well as by what the store
 * reads back.
 */
#include "FileSystem.h"
#include "KeyVault.h"
#include "Platform.h"
#include "PlatformDoubles.h"
#include "SealedStore.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the text "<missing>" instead of empty bytes, so an absent
// file is not mistaken for an empty one when two results are compared.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The mask keeps the permission bits and drops the file type, so a regular file of mode 0100600
// gives 0600. A failed stat gives -1, which no mode can equal.
int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Server and customer id are derived from the name, so "A" gives "h-A" and "C-A", the pair under
// which the locked keychain test files its login.
QJsonObject profile(const QString &name)
{
    return {{"company_name", name}, {"server_address", "h-" + name}, {"cust_id", "C-" + name}};
}

// Keeps the order of the list, so comparisons check order too. An element without a company name
// adds an empty string instead of being skipped.
QStringList names(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &v : list)
        out << v.toObject().value("company_name").toString();
    return out;
}

} // namespace

// Where the store's key lives, and what happens when that place cannot be reached, with a
// keychain double (the real keychain is tested in tests/keychain).
class TestKeyVault : public QObject
{
    Q_OBJECT

private:
    // The paths are worked out from env at each call, because init() puts a new environment there
    // for each test.
    QString keyDir() const { return env->dataDir() + "/keys"; }
    QString storeDir() const { return env->dataDir() + "/store"; }
    QString entryPath() const { return storeDir() + "/" + cls_LocalStore::kEntry; }
    QString recordPath() const { return storeDir() + "/key-location"; }
    QString keyFile() const { return keyDir() + "/profile-store.key"; }

    // One run of the application: a vault of its own over the same folders and keychain.
    std::unique_ptr<DeviceKeyVault> run()
    {
        auto vault = std::make_unique<DeviceKeyVault>(keyDir(), storeDir(), &keychain);
        vault->fetch();
        // The answer comes on a later turn of the event loop, never inside fetch().
        if (!QTest::qWaitFor([&] { return vault->state() != KeyVault::State::Fetching; }, 5000))
            qWarning("the vault did not settle");
        // A timeout only warns, which does not fail a test, and the vault is returned as it
        // stands. The callers' own checks have to catch it.
        return vault;
    }

    QStringList aside() const
    {
        return QDir(storeDir()).entryList({"*.unreadable-*"}, QDir::Files);
    }

private slots:
    void init()
    {
        // The new environment is constructed before reset() would delete an old one, so it matters
        // that cleanup() has already let the previous one go.
        env.reset(new TestEnvironment);
        keychain.secrets.clear();
        keychain.setAvailable(true);
        keychain.reads = 0;
        // Both notices are static and outlive the store that raised them, so what an earlier test
        // left is taken here before the next one checks them.
        cls_LocalStore::takeUnreadableNotice();
        cls_LocalStore::takeWriteFailedNotice();
    }
    void cleanup()
    {
        // The recording file systems live on the stack of the tests that install them, so the
        // pointer must not outlast the test, whatever way it ended.
        Platform::setFileSystem(nullptr);
        env.reset();
    }

    // fetch() alone already puts the key into the keychain, while the record of its place appears
    // only with the first sealed entry. The second run then has to find that same key, not make
    // another.
    void keyLivesInTheKeychainAndTheChoiceIsRecordedAtTheFirstSeal()
    {
        auto first = run();
        QCOMPARE(first->state(), KeyVault::State::Ready);
        QCOMPARE(keychain.secrets.value("profile-store"), first->key());
        QVERIFY2(!QFile::exists(recordPath()), "nothing is recorded before anything is sealed");
        cls_LocalStore(storeDir(), *first).writeCompanies(profile("A"));
        QCOMPARE(bytesOf(recordPath()), QByteArray("keychain\n"));
        QVERIFY(!QFile::exists(keyFile()));

        auto second = run();
        QCOMPARE(second->key(), first->key());
        QCOMPARE(names(cls_LocalStore(storeDir(), *second).readCompanies()), QStringList {"A"});
    }

    // With nothing sealed yet there is nothing to lose, so the vault becomes Ready with a key of
    // its own instead of Locked. The first write puts that key in a file only its owner can read,
    // in a folder only its owner can enter.
    void unreachableKeychainOnAFreshDeviceChoosesAKeyFileForGood()
    {
        keychain.setAvailable(false);
        auto first = run();
        QCOMPARE(first->state(), KeyVault::State::Ready);
        cls_LocalStore(storeDir(), *first).writeCompanies(profile("A"));
        QCOMPARE(bytesOf(keyFile()), first->key());
        QCOMPARE(modeOf(keyFile()), 0600);
        QCOMPARE(modeOf(keyDir()), 0700);
        QCOMPARE(bytesOf(recordPath()), QByteArray("file\n"));

        // The keychain answering later changes nothing: the record says where the key is.
        keychain.setAvailable(true);
        const int reads = keychain.reads;
        // Built by hand because run() would turn the event loop while waiting. Here the vault must
        // be Ready as soon as fetch() returns, without one more read of the keychain.
        DeviceKeyVault second(keyDir(), storeDir(), &keychain);
        second.fetch();
        QCOMPARE(second.state(), KeyVault::State::Ready); // from the file, at once
        QCOMPARE(second.key(), first->key());
        QCOMPARE(keychain.reads, reads);
        QVERIFY(keychain.secrets.isEmpty());
        QCOMPARE(names(cls_LocalStore(storeDir(), second).readCompanies()), QStringList {"A"});
    }

    // Unlocked, then locked, then unlocked again: the profiles are all there at the end,
    // and nothing was moved, overwritten or keyed anew in between.
    void lockedKeychainLocksTheStoreUntilItAnswers()
    {
        {
            // The enclosing braces end this vault and its store, so the locked run starts from the
            // disk and the keychain alone.
            auto first = run();
            cls_LocalStore store(storeDir(), *first);
            store.writeCompanies(profile("A"));
            store.writeCompanies(profile("B"));
            store.writeLogin("C-A", "h-A",
                             QJsonArray {QJsonObject {{"username", "ali"}, {"comp_id", 1}}});
        }
        // The sealed bytes are compared later instead of the profiles, since a locked store cannot
        // read its entry to show that it is intact.
        const QByteArray sealed = bytesOf(entryPath());
        const auto secrets = keychain.secrets;

        keychain.setAvailable(false);
        auto locked = run();
        // The entry makes the difference from a fresh device: a key exists somewhere, so the vault
        // locks instead of choosing a key file.
        QCOMPARE(locked->state(), KeyVault::State::Locked);
        QVERIFY(locked->key().isEmpty());
        cls_LocalStore store(storeDir(), *locked);
        QVERIFY(store.readCompanies().isEmpty());
        // An entry that cannot be read for want of the keychain is not a damaged one, so the empty
        // list comes without the unreadable notice.
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());
        store.deleteExpiryLogin();
        store.writeCompanies(profile("X"));
        QVERIFY(cls_LocalStore::takeWriteFailedNotice());
        QCOMPARE(bytesOf(entryPath()), sealed);
        QVERIFY(aside().isEmpty());
        QVERIFY(!QFile::exists(keyFile()));
        QCOMPARE(keychain.secrets, secrets);

        // Trying again while it is still locked changes nothing either.
        locked->fetch();
        QTRY_COMPARE(locked->state(), KeyVault::State::Locked);

        keychain.setAvailable(true);
        // Attached before fetch(), because the change to Fetching can come inside that call and
        // would be missed afterwards.
        QSignalSpy changed(locked.get(), &KeyVault::stateChanged);
        locked->fetch();
        QTRY_COMPARE(locked->state(), KeyVault::State::Ready);
        QVERIFY(changed.count() >= 2); // fetching, then ready
        // This store was made while the vault was locked, yet it reads now without being made
        // again, so the key is looked up when needed.
        QCOMPARE(names(store.readCompanies()), QStringList({"A", "B"}));
        QCOMPARE(store.readLogin("C-A", "h-A").size(), 1);
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());
    }

    void olderInstallWithoutRecord_data()
    {
        QTest::addColumn<bool>("keyFile");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("ready");
        // The keychain is reachable in this row too, so the key file has to win over it and not
        // merely stand in for it.
        QTest::newRow("key file: it stays the key") << true << true << true;
        QTest::newRow("keychain out of reach, an entry sealed") << false << false << false;
        QTest::newRow("keychain holds the key") << false << true << true;
    }
    void olderInstallWithoutRecord()
    {
        QFETCH(bool, keyFile);
        QFETCH(bool, available);
        QFETCH(bool, ready);
        // As an older install left it: an entry, its key in one of the two places, no record.
        MemoryKeyVault older;
        // Sealing through SealedStore with an in-memory vault goes round DeviceKeyVault, whose
        // first seal would have written the record this case must lack.
        QVERIFY(SealedStore(storeDir(), older)
                    .write(cls_LocalStore::kEntry, "[{\"company_name\":\"A\"}]"));
        if (keyFile) {
            QVERIFY(QDir().mkpath(keyDir()));
            // The fetched bool keyFile hides the method of that name, hence the explicit this.
            QFile f(this->keyFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(older.key());
        } else {
            keychain.secrets.insert("profile-store", older.key());
        }
        QVERIFY(!QFile::exists(recordPath()));
        const QByteArray sealed = bytesOf(entryPath());

        keychain.setAvailable(available);
        auto vault = run();
        QCOMPARE(vault->state(), ready ? KeyVault::State::Ready : KeyVault::State::Locked);
        cls_LocalStore store(storeDir(), *vault);
        QCOMPARE(names(store.readCompanies()), ready ? QStringList {"A"} : QStringList());
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());
        if (!ready) {
            QCOMPARE(bytesOf(entryPath()), sealed);
            QVERIFY(!QFile::exists(this->keyFile()));
            return;
        }
        QCOMPARE(vault->key(), older.key());
        // The first write after the upgrade adds the missing record, naming the place where the
        // key was found.
        store.writeCompanies(profile("B"));
        QCOMPARE(bytesOf(recordPath()), QByteArray(keyFile ? "file\n" : "keychain\n"));
    }

    // Only where the key is known to be gone is a new one made; what it sealed is set
    // aside, never overwritten.
    void keyKnownGoneSetsTheEntryAside_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::newRow("keychain emptied") << "keychain";
        QTest::newRow("key file deleted") << "deleted";
        QTest::newRow("key file damaged") << "damaged";
    }
    void keyKnownGoneSetsTheEntryAside()
    {
        QFETCH(QString, loss);
        // For the two file rows the keychain has to be away during the first run, or the key would
        // go there and no key file would exist to delete or damage.
        keychain.setAvailable(loss == "keychain");
        QByteArray oldKey;
        {
            auto first = run();
            oldKey = first->key();
            cls_LocalStore(storeDir(), *first).writeCompanies(profile("A"));
        }
        const QByteArray sealed = bytesOf(entryPath());
        // From here the keychain answers in every row, so the file rows also show that the record,
        // not reachability, decides where the replacement key goes.
        keychain.setAvailable(true);
        if (loss == "keychain") {
            keychain.secrets.clear();
        } else if (loss == "deleted") {
            QVERIFY(QFile::remove(keyFile()));
        } else {
            QFile f(keyFile());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("short");
        }
        auto vault = run();
        QCOMPARE(vault->state(), KeyVault::State::Ready);
        QVERIFY(vault->key() != oldKey);
        cls_LocalStore store(storeDir(), *vault);
        QVERIFY(store.readCompanies().isEmpty());
        QVERIFY(cls_LocalStore::takeUnreadableNotice());
        // The count is checked first because first() on an empty list is not allowed.
        QCOMPARE(aside().size(), 1);
        QCOMPARE(bytesOf(storeDir() + "/" + aside().first()), sealed);

        // The new key is kept where the old one was, and opens what it seals next run.
        store.writeCompanies(profile("B"));
        QCOMPARE(bytesOf(recordPath()), QByteArray(loss == "keychain" ? "keychain\n" : "file\n"));
        if (loss != "keychain")
            QCOMPARE(bytesOf(keyFile()), vault->key());
        auto next = run();
        QCOMPARE(names(cls_LocalStore(storeDir(), *next).readCompanies()), QStringList {"B"});
    }

    // The key and the record of its place are on the disk before the first entry that
    // depends on them.
    void keyAndRecordAreKeptBeforeTheFirstEntry()
    {
        keychain.setAvailable(false);
        auto vault = run();
        RecordingFileSystem fs;
        // Installed only after run(), so that the recorded calls are those of the write alone.
        Platform::setFileSystem(&fs);
        cls_LocalStore(storeDir(), *vault).writeCompanies(profile("A"));
        Platform::setFileSystem(nullptr);
        QStringList renamed;
        for (const QString &call : fs.calls) {
            if (call.startsWith("rename "))
                renamed << QFileInfo(call.section(' ', 2)).fileName();
        }
        // Cut short between any two of these steps, the write leaves at worst a key or a record
        // without an entry, not an entry whose key was never kept.
        QCOMPARE(renamed,
                 QStringList({"profile-store.key", "key-location", cls_LocalStore::kEntry}));

        // Kept once: later changes seal the entry alone.
        fs.calls.clear();
        Platform::setFileSystem(&fs);
        cls_LocalStore(storeDir(), *vault).writeCompanies(profile("B"));
        Platform::setFileSystem(nullptr);
        QCOMPARE(fs.calls.filter("rename ").size(), 1);
    }

    // The rename that would put the key file in place is made to fail. Neither record nor entry
    // may follow, since an entry sealed then could not be opened after a restart.
    void failedKeyFileWriteSealsNothing()
    {
        keychain.setAvailable(false);
        auto vault = run();
        RecordingFileSystem fs;
        fs.failing = "rename " + keyFile();
        Platform::setFileSystem(&fs);
        cls_LocalStore store(storeDir(), *vault);
        store.writeCompanies(profile("A"));
        Platform::setFileSystem(nullptr);
        QVERIFY(cls_LocalStore::takeWriteFailedNotice());
        QVERIFY(!QFile::exists(entryPath()));
        QVERIFY(!QFile::exists(recordPath()));
        // The next try keeps the key and seals.
        QCOMPARE(names(store.writeCompanies(profile("A"))), QStringList {"A"});
        // The retry keeps the key the vault already held, so the same vault and store carry on
        // without another fetch().
        QCOMPARE(bytesOf(keyFile()), vault->key());
    }

private:
    // Held by pointer so that it can be ended and renewed around each test. The keychain is a
    // plain member whose address the vaults are given, so init() resets its contents by hand.
    std::unique_ptr<TestEnvironment> env;
    MemoryKeychain keychain;
};

QTEST_GUILESS_MAIN(TestKeyVault)
#include "tst_keyvault.moc"
