#include "KeyVault.h"
#include "SealedStore.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A vault that has no key to give, as when the key file is damaged.
class NoKeyVault : public KeyVault
{
public:
    QByteArray loadOrCreateKey(const QString &, int) override { return QByteArray(); }
};

} // namespace

class TestSealedStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        env.reset(new TestEnvironment);
        folder = env->dataDir() + "/store";
    }
    void cleanup() { env.reset(); }

    void writeThenRead()
    {
        SealedStore store(folder, env->vault);
        QCOMPARE(store.read("e").status, SealedStore::Status::Missing);
        QVERIFY(!store.exists("e"));

        const QByteArray plain = R"([{"cust_id":"C1"}])";
        QVERIFY(store.write("e", plain));
        QVERIFY(store.exists("e"));
        const SealedStore::ReadResult r = store.read("e");
        QCOMPARE(r.status, SealedStore::Status::Ok);
        QCOMPARE(r.plain, plain);

        const QByteArray first = bytesOf(store.pathOf("e"));
        QVERIFY(first.startsWith("RVZS\x01"));
        QVERIFY(!first.contains("C1"));
        QVERIFY(store.write("e", plain));
        QVERIFY2(bytesOf(store.pathOf("e")) != first, "every write takes a fresh nonce");

        QVERIFY(store.write("empty", QByteArray()));
        QCOMPARE(store.read("empty").status, SealedStore::Status::Ok);
        QCOMPARE(store.read("empty").plain, QByteArray());
    }

    void folderAndFilesArePrivate()
    {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther));
        SealedStore store(folder, env->vault);
        QVERIFY(store.write("e", "x"));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(store.pathOf("e")), 0600);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {"e"}); // no temporary left
    }

    void damagedEntryIsUnreadable_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty file") << "empty";
        QTest::newRow("header only") << "header";
        QTest::newRow("cut by one byte") << "cut1";
        QTest::newRow("cut in half") << "half";
        QTest::newRow("wrong magic") << "magic";
        QTest::newRow("wrong version") << "version";
        QTest::newRow("nonce changed") << "nonce";
        QTest::newRow("ciphertext changed") << "cipher";
        QTest::newRow("tag changed") << "tag";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("sealed for another entry") << "renamed";
        QTest::newRow("sealed under another key") << "otherkey";
        QTest::newRow("no key") << "nokey";
    }
    void damagedEntryIsUnreadable()
    {
        QFETCH(QString, damage);
        SealedStore store(folder, env->vault);
        const QByteArray plain(300, 'p');
        QVERIFY(store.write("e", plain));
        const QString path = store.pathOf("e");
        QByteArray bytes = bytesOf(path);
        SealedStore *reader = &store;
        MemoryKeyVault otherVault;
        NoKeyVault noKey;
        SealedStore other(folder, otherVault);
        SealedStore keyless(folder, noKey);

        if (damage == "empty")
            bytes.clear();
        else if (damage == "header")
            bytes.truncate(5);
        else if (damage == "cut1")
            bytes.chop(1);
        else if (damage == "half")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "magic")
            bytes[0] = 'X';
        else if (damage == "version")
            bytes[4] = 2;
        else if (damage == "nonce")
            bytes[5 + 3] ^= 1;
        else if (damage == "cipher")
            bytes[5 + 24 + 10] ^= 0x80;
        else if (damage == "tag")
            bytes[bytes.size() - 1] ^= 1;
        else if (damage == "garbage")
            bytes = QByteArray(bytes.size(), 'g');
        else if (damage == "otherkey")
            reader = &other;
        else if (damage == "nokey")
            reader = &keyless;
        if (damage == "renamed") {
            putBytes(store.pathOf("f"), bytes);
            QCOMPARE(store.read("f").status, SealedStore::Status::Unreadable);
            return;
        }
        putBytes(path, bytes);
        const SealedStore::ReadResult r = reader->read("e");
        QCOMPARE(r.status, SealedStore::Status::Unreadable);
        QVERIFY(r.plain.isEmpty());
    }

    void writeWithoutKeyFails()
    {
        NoKeyVault noKey;
        SealedStore store(folder, noKey);
        QVERIFY(!store.write("e", "x"));
        QVERIFY(!store.exists("e"));
    }

    void moveAsideNeverOverwrites()
    {
        SealedStore store(folder, env->vault);
        QCOMPARE(store.moveAside("e"), QString()); // nothing to move
        QVERIFY(QDir().mkpath(folder));

        // The clock stands still, so every move of this test has the same time stamp.
        const QString base = store.pathOf("e") + ".unreadable-20260101T000000Z";
        putBytes(store.pathOf("e"), "first");
        QCOMPARE(store.moveAside("e"), base);
        QVERIFY(!store.exists("e"));

        putBytes(store.pathOf("e"), "second");
        QCOMPARE(store.moveAside("e"), base + "-1");

        putBytes(base + "-2", "someone else's");
        putBytes(store.pathOf("e"), "third");
        QCOMPARE(store.moveAside("e"), base + "-3");

        QCOMPARE(bytesOf(base), QByteArray("first"));
        QCOMPARE(bytesOf(base + "-1"), QByteArray("second"));
        QCOMPARE(bytesOf(base + "-2"), QByteArray("someone else's"));
        QCOMPARE(bytesOf(base + "-3"), QByteArray("third"));
    }

    void deviceKeyVaultFallsBackToPrivateKeyFile()
    {
        const QString keyDir = env->dataDir() + "/keys";
        DeviceKeyVault vault(keyDir);
        vault.setKeychainEnabled(false);
        const QByteArray key = vault.loadOrCreateKey("profile-store", 32);
        QCOMPARE(key.size(), 32);
        QVERIFY(key != QByteArray(32, '\0'));

        const QString keyFile = keyDir + "/profile-store.key";
        QCOMPARE(bytesOf(keyFile), key);
        QCOMPARE(modeOf(keyFile), 0600);
        QCOMPARE(modeOf(keyDir), 0700);

        QCOMPARE(vault.loadOrCreateKey("profile-store", 32), key);
        DeviceKeyVault again(keyDir); // next run of the application
        again.setKeychainEnabled(false);
        QCOMPARE(again.loadOrCreateKey("profile-store", 32), key);
        QVERIFY(again.loadOrCreateKey("other", 32) != key);

        // An entry sealed under the file's key opens in the next run.
        QVERIFY(SealedStore(folder, vault).write("e", "kept"));
        QCOMPARE(SealedStore(folder, again).read("e").plain, QByteArray("kept"));

        // A damaged key file gives no key rather than a different one.
        putBytes(keyFile, "short");
        QVERIFY(again.loadOrCreateKey("profile-store", 32).isEmpty());
        QCOMPARE(SealedStore(folder, again).read("e").status, SealedStore::Status::Unreadable);
    }

private:
    std::unique_ptr<TestEnvironment> env;
    QString folder;
};

QTEST_GUILESS_MAIN(TestSealedStore)
#include "tst_sealedstore.moc"
