#include "KeyVault.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The key vault against a real keyring (a private gnome-keyring on a private session bus,
// see run_with_keyring.sh): the key lives in the keychain and no key file is written.
class TestKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keyLivesInTheKeychain()
    {
        if (qEnvironmentVariableIsEmpty("REVEZ_TEST_KEYRING"))
            QSKIP("needs the private keyring that run_with_keyring.sh starts");
        QTemporaryDir dir;
        const QString keyDir = dir.path() + "/keys";
        const QString name = QStringLiteral("keychain-test-%1").arg(QCoreApplication::applicationPid());

        DeviceKeyVault first(keyDir);
        const QByteArray key = first.loadOrCreateKey(name, 32);
        QCOMPARE(key.size(), 32);
        QVERIFY2(!QDir(keyDir).exists() || QDir(keyDir).isEmpty(),
                 "a key file was written although the keychain answered");

        DeviceKeyVault second(keyDir);
        QCOMPARE(second.loadOrCreateKey(name, 32), key);

        // A second name is a second key.
        const QByteArray other = second.loadOrCreateKey(name + "-b", 32);
        QCOMPARE(other.size(), 32);
        QVERIFY(other != key);
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
