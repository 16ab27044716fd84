/*
 * Tests sealed entries as a caller sees them and as raw bytes on disk, and the atomic file
 * replacement beneath. Each test gets a fresh environment, whose vault supplies the key, and a
 * store path under its data directory. Store tests write through the store, then inspect or damage
 * the file directly with the helpers and read again. The replacement is tested alone, against a
 * file system that logs its calls and can be told which one fails.
 */
#include "AtomicFile.h"
#include "FileSystem.h"
#include "KeyVault.h"
#include "PlatformDoubles.h"
#include "SealedStore.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// Drops the file-type bits, so the result compares directly with an octal mode such as 0600. A
// failed stat gives -1, which no real mode equals.
int modeOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The marker keeps a file that cannot be opened distinct from an empty one, which gives an empty
// array.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The folder must already exist. The QFile closes on return, so the bytes are flushed before the
// caller reads them. A failed open marks the test as failed but leaves only this helper.
void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A vault that holds no key, as while the keychain cannot be reached.
class NoKeyVault : public KeyVault
{
public:
    void fetch() override { }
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
        // Four magic bytes and a version byte, here 1, stand in the clear at the start of the
        // file.
        QVERIFY(first.startsWith("RVZS\x01"));
        QVERIFY(!first.contains("C1"));
        QVERIFY(store.write("e", plain));
        QVERIFY2(bytesOf(store.pathOf("e")) != first, "every write takes a fresh nonce");

        // A stored empty value is Ok with no bytes, so only the status tells it from an absent
        // entry.
        QVERIFY(store.write("empty", QByteArray()));
        QCOMPARE(store.read("empty").status, SealedStore::Status::Ok);
        QCOMPARE(store.read("empty").plain, QByteArray());
    }

    void folderAndFilesArePrivate()
    {
        QVERIFY(QDir().mkpath(folder));
        // These flags make mode 0705. Ending at 0700 shows that a folder which already exists is
        // tightened too.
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
        SealedStore other(folder, otherVault);

        // The offsets follow the layout: magic at 0 to 3, version at 4, a 24-byte nonce from 5,
        // ciphertext from 29, the tag last. So 5 + 3 is byte 8, inside the nonce, and 5 + 24 + 10
        // is byte 39, inside the ciphertext of a 300-byte text.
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
        // The bytes are intact and the key is right; only the name differs. This read must fail so
        // that one entry's file cannot stand in for another's.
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

    // Without a key nothing can be said of an entry: it is neither judged nor replaced.
    void noKeyHeldLeavesEntriesAlone()
    {
        QVERIFY(SealedStore(folder, env->vault).write("e", "kept"));
        const QByteArray before = bytesOf(folder + "/e");
        NoKeyVault noKey;
        SealedStore keyless(folder, noKey);
        QCOMPARE(keyless.read("e").status, SealedStore::Status::Locked);
        // Locked is for an entry that is there. An absent one is Missing even without a key.
        QCOMPARE(keyless.read("missing").status, SealedStore::Status::Missing);
        QVERIFY(!keyless.write("e", "other"));
        QVERIFY(!keyless.write("f", "new"));
        QVERIFY(!keyless.exists("f"));
        QCOMPARE(bytesOf(folder + "/e"), before);
        QCOMPARE(SealedStore(folder, env->vault).read("e").plain, QByteArray("kept"));
    }

    // The replacement's calls, in the order that makes it survive a crash: the new bytes
    // are synced before the rename makes them the file, and the folder after it.
    void atomicWriteSyncsBeforeItRenames()
    {
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/e";
        RecordingFileSystem fs;
        QVERIFY(AtomicFile::write(folder + "/e", "new bytes", fs));
        QCOMPARE(bytesOf(folder + "/e"), QByteArray("new bytes"));
        QCOMPARE(fs.calls.size(), 8);
        // The end of the temporary name is not known beforehand, so the name is taken from the
        // first call, less the five characters of "open ", and expected again in the later calls.
        const QString temp = fs.calls.at(0).mid(5);
        QVERIFY2(fs.calls.at(0).startsWith("open " + target + ".tmp-"),
                 qPrintable(fs.calls.join('\n')));
        QCOMPARE(fs.calls.mid(1),
                 QStringList({"write " + temp, "fsync " + temp, "close " + temp,
                              "rename " + temp + " " + target, "open " + folder, "fsync " + folder,
                              "close " + folder}));
    }

    // Whichever call fails, the old file stays whole and no temporary file is left.
    void atomicWriteFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("failing");
        // A full run has open, fsync and close twice, but the first of each is for the temporary
        // file, so these rows fail before the rename.
        for (const char *call : {"open", "write", "fsync", "close", "rename"})
            QTest::newRow(call) << QString::fromLatin1(call);
    }
    void atomicWriteFailureKeepsTheOldFile()
    {
        QFETCH(QString, failing);
        QVERIFY(QDir().mkpath(folder));
        putBytes(folder + "/e", "old bytes");
        RecordingFileSystem fs;
        fs.failing = failing;
        QVERIFY(!AtomicFile::write(folder + "/e", "new bytes", fs));
        QVERIFY2(fs.calls.last().endsWith(" !") || fs.calls.last().startsWith("unlink"),
                 qPrintable(fs.calls.join('\n')));
        QVERIFY(!fs.calls.join('\n').contains("rename") || failing == "rename");
        QCOMPARE(bytesOf(folder + "/e"), QByteArray("old bytes"));
        // Temporary names begin with "e.tmp-" and so are not hidden; a leftover would show in this
        // listing.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {"e"});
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

        // The base name and -1 are taken by the earlier moves, and -2 now by a file the store did
        // not make. The search must step over it to -3.
        putBytes(base + "-2", "someone else's");
        putBytes(store.pathOf("e"), "third");
        QCOMPARE(store.moveAside("e"), base + "-3");

        QCOMPARE(bytesOf(base), QByteArray("first"));
        QCOMPARE(bytesOf(base + "-1"), QByteArray("second"));
        QCOMPARE(bytesOf(base + "-2"), QByteArray("someone else's"));
        QCOMPARE(bytesOf(base + "-3"), QByteArray("third"));
    }

private:
    std::unique_ptr<TestEnvironment> env;
    QString folder;
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSealedStore)
#include "tst_sealedstore.moc"
