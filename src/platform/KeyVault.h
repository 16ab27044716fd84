#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Where the key of the sealed store lives. loadOrCreateKey() returns the key stored
// under the name, making and storing a fresh random one of keyBytes bytes when there
// is none yet. An empty result means no key could be had.
class KeyVault
{
public:
    virtual ~KeyVault() = default;
    virtual QByteArray loadOrCreateKey(const QString &name, int keyBytes) = 0;
};

// The real vault: the platform keychain (QtKeychain), or, where no keychain answers, a
// key file of mode 0600 in the application's private data folder. A key file that
// exists always wins, so a device never flips between two keys.
class DeviceKeyVault : public KeyVault
{
public:
    explicit DeviceKeyVault(QString keyDir);
    QByteArray loadOrCreateKey(const QString &name, int keyBytes) override;

    // Milliseconds to wait for the keychain before falling back to the key file.
    void setKeychainTimeoutMs(int ms) { m_keychainTimeoutMs = ms; }
    void setKeychainEnabled(bool on) { m_keychainEnabled = on; }

private:
    QString m_keyDir;
    int m_keychainTimeoutMs = 5000;
    bool m_keychainEnabled = true;
};

// Test double: keys held in memory only.
class MemoryKeyVault : public KeyVault
{
public:
    QByteArray loadOrCreateKey(const QString &name, int keyBytes) override;
    void forget() { m_keys.clear(); }

private:
    QHash<QString, QByteArray> m_keys;
};
