#pragma once

#include "Keychain.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The key of the sealed store for this run. It is fetched once, without waiting
// (fetch(); stateChanged() follows, possibly before fetch() returns), and held in memory
// from then on. While no key is held, nothing can be opened or sealed.
class KeyVault : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Idle, // not asked yet
        Fetching, // on its way
        Ready, // held
        Locked, // the place where the key lives cannot be reached now; fetch() tries again
    };
    Q_ENUM(State)
    static constexpr int kKeyBytes = 32;

    using QObject::QObject;

    State state() const { return m_state; }
    // The key while Ready; empty otherwise.
    QByteArray key() const { return m_state == State::Ready ? m_key : QByteArray(); }

    // Starts fetching, unless the key is held or already on its way.
    virtual void fetch() = 0;
    // Called before an entry is sealed: the key is kept where it is to live, and that
    // place is recorded, before anything depends on it. False when that failed.
    virtual bool keepForSealing() { return m_state == State::Ready; }

signals:
    void stateChanged();

protected:
    void setState(State state, const QByteArray &key = QByteArray());
    static QByteArray randomKey();

private:
    State m_state = State::Idle;
    QByteArray m_key;
};

// Runs f once the vault holds its key: at once when it does, else on the first change to
// Ready, as long as context lives. The functions wait in the order they were handed in.
void whenKeyReady(KeyVault &vault, QObject *context, std::function<void()> f);

// The device's vault. Where the key lives, the keychain or a private key file (mode
// 0600), is decided when the first entry is sealed and recorded beside the store; from
// then on only that place is asked. A keychain that cannot be reached leaves the vault
// Locked and never leads to a new key while a sealed entry may depend on the old one; a
// new key is made only where the old one is known to be gone.
class DeviceKeyVault : public KeyVault
{
    Q_OBJECT

public:
    static const QString kKeyName; // the key's name in the keychain and of its file
    static const QString kRecordName; // the record of the place, in the store folder

    // keychain: the device's keychain, or nullptr where there is none.
    DeviceKeyVault(QString keyDir, QString storeDir, Keychain *keychain);

    void fetch() override;
    bool keepForSealing() override;

    QString keyFilePath() const;
    QString recordPath() const;

private:
    enum class Place { None, Keychain, File };

    bool readRecord(Place *place) const;
    bool storeHoldsEntries() const;
    void useKeyFile();
    void askKeychain(int generation);
    void makeKeychainKey(int generation);
    void settle(Place place, const QByteArray &key, bool keyFileWritten);

    QString m_keyDir;
    QString m_storeDir;
    QPointer<Keychain> m_keychain;
    Place m_recordedPlace = Place::None;
    Place m_place = Place::None;
    bool m_keyFileWritten = false;
    int m_generation = 0;
};
