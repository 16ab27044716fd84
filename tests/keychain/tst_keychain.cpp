/*
 * Tests the key vault and the keychain over D-Bus against a running secret service, locking and
 * unlocking its default collection between steps. The helpers call the service directly to do so,
 * while the vault and store under test go through their own keychain object. One test carries
 * stored profiles through several vaults over the same two folders and compares keys, files and
 * notices; the other looks at the bare answers to reads. Both start from an unlocked keyring and
 * share it, so a test has to leave it unlocked.
 */
#include "KeyVault.h"
#include "Keychain.h"
#include "SealedStore.h"
#include "cls_LocalStore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A secret as the Secret Service passes it: session, parameters, value, content type.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// The order of the fields is the wire signature (oayays); the reading operator has to keep the
// same order.
QDBusArgument &operator<<(QDBusArgument &a, const Secret &s)
{
    a.beginStructure();
    a << s.session << s.parameters << s.value << s.contentType;
    a.endStructure();
    return a;
}

const QDBusArgument &operator>>(const QDBusArgument &a, Secret &s)
{
    a.beginStructure();
    a >> s.session >> s.parameters >> s.value >> s.contentType;
    a.endStructure();
    return a;
}

} // namespace

// Lets a QVariant carry a Secret. The macro specializes a Qt template, so it stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Secret)

// The key vault against a real keyring (a private gnome-keyring on a private session bus,
// see run_with_keyring.sh), locked and unlocked as a user's keyring is.
class TestKeychain : public QObject
{
    Q_OBJECT

private:
    QDBusInterface service() const
    {
        return QDBusInterface("org.freedesktop.secrets", "/org/freedesktop/secrets",
                              "org.freedesktop.Secret.Service", QDBusConnection::sessionBus());
    }
    // A failed call gives an empty path, which initTestCase checks for before any test runs.
    QDBusObjectPath collection() const
    {
        const QDBusReply<QDBusObjectPath> reply = service().call("ReadAlias", "default");
        return reply.value();
    }
    bool lock()
    {
        const QDBusMessage reply =
            service().call("Lock", QVariant::fromValue(QList<QDBusObjectPath> {collection()}));
        // True says that the service replied instead of returning an error; what the reply holds
        // is not looked at.
        return reply.type() == QDBusMessage::ReplyMessage;
    }
    // As the user typing the keyring's password would.
    bool unlock()
    {
        // A plain session passes the secret without encryption, and its input is an empty string
        // wrapped in a variant.
        const QDBusMessage open =
            service().call("OpenSession", "plain", QVariant::fromValue(QDBusVariant(QString())));
        if (open.type() != QDBusMessage::ReplyMessage)
            return false;
        // OpenSession returns an output variant and then the session path, hence index 1. The
        // parameters stay empty because a plain session has none.
        const Secret password {open.arguments().at(1).value<QDBusObjectPath>(), QByteArray(),
                               QByteArray("test-keyring-password"), "text/plain"};
        // This interface is gnome-keyring's own, not part of the Secret Service standard; it takes
        // the password directly, so no prompt has to be answered.
        QDBusInterface internal("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                                QDBusConnection::sessionBus());
        const QDBusMessage reply =
            internal.call("UnlockWithMasterPassword", QVariant::fromValue(collection()),
                          QVariant::fromValue(password));
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    // One run of the application's vault; the key comes later, never inside fetch().
    void settle(KeyVault &vault)
    {
        vault.fetch();
        // Catches a vault that ends its fetch before returning to the caller.
        QCOMPARE(vault.state(), KeyVault::State::Fetching);
        // The wait runs the event loop, which the D-Bus answers need. Its 20 s leave room beyond
        // the 10 s that the profile test gives the keychain.
        QTRY_VERIFY_WITH_TIMEOUT(vault.state() != KeyVault::State::Fetching, 20000);
    }

    static QStringList names(const QJsonArray &list)
    {
        QStringList out;
        for (const QJsonValue &v : list)
            out << v.toObject().value("company_name").toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Has to come before the first unlock: D-Bus cannot marshal a Secret until its type is
        // registered.
        qDBusRegisterMetaType<Secret>();
        // A skip in initTestCase skips the test functions of the whole class.
        if (qEnvironmentVariableIsEmpty("REVEZ_TEST_KEYRING"))
            QSKIP("needs the private keyring that run_with_keyring.sh starts");
        QVERIFY(!collection().path().isEmpty());
    }

    // Unlocked, then locked, then unlocked again: every profile is there at the end, and
    // while the keyring was locked nothing was moved aside or keyed anew.
    void profilesOutlastALockedKeyring()
    {
        QTemporaryDir dir;
        const QString keyDir = dir.path() + "/keys";
        const QString storeDir = dir.path() + "/store";
        DeviceKeychain keychain;
        keychain.setTimeoutMs(10000);

        // The vaults in this test share both folders and the keychain, as successive runs on one
        // device would.
        DeviceKeyVault first(keyDir, storeDir, &keychain);
        settle(first);
        QCOMPARE(first.state(), KeyVault::State::Ready);
        {
            // The block ends the store's life before its file is read below.
            cls_LocalStore store(storeDir, first);
            for (const QString &name : {"Head office", "Branch", "Warehouse"}) {
                store.writeCompanies(
                    {{"company_name", name}, {"server_address", "h"}, {"cust_id", name}});
            }
            store.writeLogin("Branch", "h", QJsonArray {QJsonObject {{"username", "ali"}}});
            QVERIFY(!cls_LocalStore::takeWriteFailedNotice());
        }
        QVERIFY2(!QDir(keyDir).exists() || QDir(keyDir).isEmpty(),
                 "a key file was written although the keychain answered");
        QFile sealedFile(storeDir + "/" + cls_LocalStore::kEntry);
        QVERIFY(sealedFile.open(QIODevice::ReadOnly));
        // Kept to show, byte for byte, that the locked run did not rewrite the file.
        const QByteArray sealed = sealedFile.readAll();
        sealedFile.close();

        QVERIFY(lock());
        DeviceKeyVault locked(keyDir, storeDir, &keychain);
        settle(locked);
        QCOMPARE(locked.state(), KeyVault::State::Locked);
        {
            cls_LocalStore store(storeDir, locked);
            QVERIFY(store.readCompanies().isEmpty());
            // Called because clearing old sign-ins could change the store; with the key out of
            // reach it must leave the file as it is.
            store.deleteExpiryLogin();
            QVERIFY(!cls_LocalStore::takeUnreadableNotice());
        }
        QVERIFY2(!QDir(keyDir).exists() || QDir(keyDir).isEmpty(), "a new key was made");
        QVERIFY(QDir(storeDir).entryList({"*.unreadable-*"}, QDir::Files).isEmpty());
        QVERIFY(sealedFile.open(QIODevice::ReadOnly));
        QCOMPARE(sealedFile.readAll(), sealed);
        sealedFile.close();

        // Try again while still locked: still locked.
        settle(locked);
        QCOMPARE(locked.state(), KeyVault::State::Locked);

        QVERIFY(unlock());
        // The same vault object fetches again, so an unlock takes effect without a new vault.
        settle(locked);
        QCOMPARE(locked.state(), KeyVault::State::Ready);
        // An equal key shows that the first one was found again and not replaced, which is what
        // lets the stored profiles open.
        QCOMPARE(locked.key(), first.key());
        cls_LocalStore store(storeDir, locked);
        QCOMPARE(names(store.readCompanies()), QStringList({"Head office", "Branch", "Warehouse"}));
        QCOMPARE(store.readLogin("Branch", "h").size(), 1);
        QVERIFY(!cls_LocalStore::takeUnreadableNotice());

        // The next run finds the key at once in the unlocked keyring.
        DeviceKeyVault next(keyDir, storeDir, &keychain);
        settle(next);
        QCOMPARE(next.key(), first.key());
    }

    // A keyring that answers "not found" only because it is locked is not believed.
    void lockedKeyringIsNotAMissingEntry()
    {
        DeviceKeychain keychain;
        // The process id keeps this entry apart from those of other runs on the same keyring.
        const QString name =
            QStringLiteral("keychain-test-%1").arg(QCoreApplication::applicationPid());
        bool written = false;
        bool done = false;
        keychain.write(name, QByteArray(32, 'k'), [&](bool ok) {
            written = ok;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(written);

        const auto ask = [&](const QString &key) {
            Keychain::Answer answer = Keychain::Answer::Found;
            bool answered = false;
            keychain.read(key, [&](Keychain::Answer a, const QByteArray &) {
                answer = a;
                answered = true;
            });
            if (!QTest::qWaitFor([&] { return answered; }, 20000))
                qWarning("no answer");
            return answer;
        };
        // With the keyring open, a present and an absent entry are told apart, so the Unavailable
        // below comes from the lock alone.
        QCOMPARE(ask(name), Keychain::Answer::Found);
        QCOMPARE(ask(name + "-absent"), Keychain::Answer::NotFound);
        QVERIFY(lock());
        QCOMPARE(ask(name), Keychain::Answer::Unavailable);
        QVERIFY(unlock());
        // The entry outlived the lock, and the keyring is open again at the end.
        QCOMPARE(ask(name), Keychain::Answer::Found);
    }
};

// A QCoreApplication is enough, as D-Bus and the waits need an event loop but no window. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
