#pragma once

#include "SealedStore.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Clock;
class DeviceAuth;
class KeyVault;

// The app's own lock: an optional PIN of 4 to 8 digits, asked for at start and when the
// app comes back after a set time in the background. The PIN is kept only as its Argon2id
// hash (libsodium's interactive limits) in the sealed entry "app_lock", with the wait
// chosen and the wrong PINs so far, so that the count survives a restart. After five wrong
// PINs each further one waits: 30 s, then 1 min, 2 min and so on. Hashing and checking run
// on a worker thread; `busy` says when one is under way. While the lock is set and not
// passed, the remembered sign-ins stay closed (signInsOpen()). "Forgot PIN" signs out of
// every remembered sign-in, clears the lock and the cache, and keeps the profiles.
class AppLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app makes its one lock")
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(int lockAfterMinutes READ lockAfterMinutes NOTIFY changed)
    Q_PROPERTY(int failures READ failures NOTIFY changed)
    Q_PROPERTY(bool setupOpen READ setupOpen NOTIFY changed)
    Q_PROPERTY(int maxDigits READ maxDigits CONSTANT)
    // The device can vouch for its owner (a fingerprint) in place of the PIN.
    Q_PROPERTY(bool deviceCheckOffered READ deviceCheckOffered NOTIFY changed)

public:
    static const QString kEntry; // "app_lock"
    static constexpr int kFreeFailures = 5;
    static constexpr qint64 kFirstWaitMs = 30000;
    static constexpr int kMinDigits = 4;
    static constexpr int kMaxDigits = 8;

    // The lock kept in the store folder under the vault; times come from the clock.
    AppLock(const QString &storeFolder, KeyVault &vault, Clock &clock, QObject *parent = nullptr);
    ~AppLock() override;

    // Reads the entry once the vault holds its key; a lock that is set starts locked.
    void load();

    bool enabled() const { return !m_hash.isEmpty(); }
    bool locked() const { return m_locked; }
    bool busy() const { return m_busy; }
    QString message() const { return m_message; }
    int lockAfterMinutes() const { return int(m_lockAfterMs / 60000); }
    int failures() const { return m_failures; }
    int maxDigits() const { return kMaxDigits; }
    // The device's check of its owner, offered while it is available; none by default.
    void setDeviceAuth(DeviceAuth *auth);
    bool deviceCheckOffered() const { return m_deviceOffered; }
    // Passes the lock when the device vouches for its owner; a refusal counts as no
    // wrong PIN. Not while the wait after wrong PINs runs.
    Q_INVOKABLE void unlockWithDevice();
    // The settings of the lock ("App lock" in the setting panel) show over every screen.
    bool setupOpen() const { return m_setupOpen; }
    Q_INVOKABLE void openSetup();
    Q_INVOKABLE void closeSetup();
    // How long until the next PIN may be tried; 0 when it may now.
    Q_INVOKABLE qint64 waitMs() const;

    // Each reports its end through finished(ok) and, on a refusal, message.
    Q_INVOKABLE void setPin(const QString &pin, const QString &repeat);
    Q_INVOKABLE void changePin(const QString &current, const QString &pin, const QString &repeat);
    Q_INVOKABLE void removePin(const QString &current);
    Q_INVOKABLE void unlock(const QString &pin);
    // 0 (at once), 1, 5 or 15.
    Q_INVOKABLE bool setLockAfterMinutes(int minutes);
    Q_INVOKABLE void forgotPin();

    // The app left the screen, or came back to it.
    void wentToBackground();
    void cameBack();

    // The remembered sign-ins may be read: no lock is installed, none is set, or it has
    // been passed.
    static bool signInsOpen();
    // The app's lock, which signInsOpen() asks; nullptr for none.
    static void install(AppLock *lock);
    static AppLock *installed();

signals:
    void changed();
    void finished(bool ok);

private:
    enum class Step { Set, Change, Remove, Unlock };

    static bool validPin(const QString &pin);
    bool refuse(const QString &message);
    // Checks `pin` against the kept hash on a worker, then goes on with `then` here.
    void verify(const QString &pin, std::function<void(bool match)> then);
    // Hashes `pin` on a worker and keeps it.
    void keepHashOf(const QString &pin);
    void wrongPin();
    bool save();
    void setBusy(bool busy);
    void end(bool ok, const QString &message = QString());

    SealedStore m_store;
    KeyVault &m_vault;
    Clock &m_clock;
    QByteArray m_hash; // the Argon2id string, "" for no lock
    qint64 m_lockAfterMs = 0;
    int m_failures = 0;
    qint64 m_waitUntilMs = 0;
    qint64 m_backgroundSinceMs = -1;
    bool m_locked = false;
    bool m_busy = false;
    bool m_setupOpen = false;
    DeviceAuth *m_deviceAuth = nullptr;
    bool m_deviceOffered = false;
    QString m_message;
};
