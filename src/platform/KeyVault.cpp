/*
 * Finds or makes one sealing key, kept in a keychain or in a private key file, and signals each
 * change of state. fetch() reads the record of the place chosen earlier, then goes through
 * useKeyFile() or askKeychain(), whose answer comes in a callback; they end in Ready, by way of
 * settle(), or in Locked. A new key meant for the file lives only in memory until keepForSealing()
 * writes it, so that call must succeed before anything is sealed. A Locked vault can be asked
 * again with fetch().
 */
#include "KeyVault.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sodium.h>

#include <memory>

const QString DeviceKeyVault::kKeyName = QStringLiteral("profile-store");
const QString DeviceKeyVault::kRecordName = QStringLiteral("key-location");

namespace {

const QByteArray kInKeychain = QByteArrayLiteral("keychain\n");
const QByteArray kInFile = QByteArrayLiteral("file\n");

bool makePrivateFolder(const QString &dir)
{
    // mkpath() also succeeds on a folder that is already there, whose permissions are then
    // narrowed to the owner's.
    return QDir().mkpath(dir) &&
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

void KeyVault::setState(State state, const QByteArray &key)
{
    // Setting the same state and key again emits nothing. Both fields are set before the signal,
    // so a listener sees them agree, and a state other than Ready leaves no key behind.
    const bool changed = m_state != state || m_key != key;
    m_state = state;
    m_key = state == State::Ready ? key : QByteArray();
    if (changed)
        emit stateChanged();
}

QByteArray KeyVault::randomKey()
{
    // sodium_init() returns 1 when it has already run, so only a negative result is a failure.
    // settle() turns the empty key returned here into Locked.
    if (sodium_init() < 0)
        return QByteArray();
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    return key;
}

void whenKeyReady(KeyVault &vault, QObject *context, std::function<void()> f)
{
    if (vault.state() == KeyVault::State::Ready) {
        f();
        return;
    }
    // The lambda has to end its own connection, which is known only once connect() has returned,
    // so the two share it through this pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(&vault, &KeyVault::stateChanged, context, [&vault, connection, f] {
            if (vault.state() != KeyVault::State::Ready)
                return;
            // Disconnected first, so that a state change caused by f() cannot run it a second
            // time.
            QObject::disconnect(*connection);
            f();
        });
}

DeviceKeyVault::DeviceKeyVault(QString keyDir, QString storeDir, Keychain *keychain)
    : m_keyDir(std::move(keyDir))
    , m_storeDir(std::move(storeDir))
    , m_keychain(keychain)
{ }

QString DeviceKeyVault::keyFilePath() const
{
    return m_keyDir + QLatin1Char('/') + kKeyName + QStringLiteral(".key");
}

QString DeviceKeyVault::recordPath() const
{
    return m_storeDir + QLatin1Char('/') + kRecordName;
}

bool DeviceKeyVault::readRecord(Place *place) const
{
    *place = Place::None;
    QFile record(recordPath());
    if (!record.exists())
        return true;
    if (!record.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = record.readAll();
    if (text == kInKeychain)
        *place = Place::Keychain;
    else if (text == kInFile)
        *place = Place::File;
    // Anything else reads as no record: the places are then tried as on an older install.
    return true;
}

bool DeviceKeyVault::storeHoldsEntries() const
{
    const QStringList files = QDir(m_storeDir).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : files) {
        // The record and AtomicFile's leftovers are no entries: a folder with just "key-location"
        // and "key-location.tmp-812-0" holds none.
        if (name != kRecordName && !name.contains(QLatin1String(".tmp-")))
            return true;
    }
    return false;
}

void DeviceKeyVault::fetch()
{
    if (state() == State::Fetching || state() == State::Ready)
        return;
    // Numbers this fetch; a keychain answer that carries an older number is dropped.
    const int generation = ++m_generation;
    setState(State::Fetching);
    // A record that exists but cannot be opened locks the vault rather than letting it guess a
    // place; a missing one reads as Place::None.
    if (!readRecord(&m_recordedPlace)) {
        setState(State::Locked);
        return;
    }
    switch (m_recordedPlace) {
    case Place::File:
        useKeyFile();
        return;
    case Place::None:
        // An install older than the record: a key file, when there is one, was its choice.
        if (QFileInfo::exists(keyFilePath()) || !m_keychain) {
            useKeyFile();
            return;
        }
        askKeychain(generation);
        return;
    case Place::Keychain:
        // The record says the key is in a keychain, so without one the vault waits instead of
        // making another key.
        if (!m_keychain) {
            setState(State::Locked);
            return;
        }
        askKeychain(generation);
        return;
    }
}

void DeviceKeyVault::useKeyFile()
{
    QFile file(keyFilePath());
    if (!file.exists()) {
        // Never made, or gone with whatever it sealed: a fresh key, kept at the next seal.
        settle(Place::File, randomKey(), false);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setState(State::Locked);
        return;
    }
    const QByteArray key = file.readAll();
    if (key.size() != kKeyBytes) {
        // A damaged key file opens nothing; a fresh key takes its place at the next seal.
        settle(Place::File, randomKey(), false);
        return;
    }
    settle(Place::File, key, true);
}

void DeviceKeyVault::askKeychain(int generation)
{
    QPointer<DeviceKeyVault> self(this);
    // The answer may come after the vault is gone, which the QPointer shows by turning null.
    m_keychain->read(kKeyName, [self, generation](Keychain::Answer answer, const QByteArray &key) {
        if (!self || generation != self->m_generation)
            return;
        switch (answer) {
        case Keychain::Answer::Found:
            if (key.size() == kKeyBytes)
                self->settle(Place::Keychain, key, true);
            else
                self->makeKeychainKey(generation);
            return;
        case Keychain::Answer::NotFound:
            // The keychain holds none, locked or not: whatever it sealed can never be
            // opened again, so a new key is the only way on.
            self->makeKeychainKey(generation);
            return;
        case Keychain::Answer::Unavailable:
            // The key may be in there: wait for it rather than seal anything anew, unless
            // nothing has ever been sealed.
            if (self->m_recordedPlace == Place::Keychain || self->storeHoldsEntries())
                self->setState(State::Locked);
            else
                self->settle(Place::File, randomKey(), false);
            return;
        }
    });
}

void DeviceKeyVault::makeKeychainKey(int generation)
{
    const QByteArray key = randomKey();
    QPointer<DeviceKeyVault> self(this);
    m_keychain->write(kKeyName, key, [self, generation, key](bool written) {
        if (!self || generation != self->m_generation)
            return;
        if (written)
            self->settle(Place::Keychain, key, true);
        else if (self->m_recordedPlace == Place::Keychain)
            self->setState(State::Locked); // the key lives there: wait for it to take one
        else
            self->settle(Place::File, key, false);
    });
}

void DeviceKeyVault::settle(Place place, const QByteArray &key, bool keyFileWritten)
{
    // Catches the empty key of a failed randomKey(), so that Ready comes only with a key of full
    // length.
    if (key.size() != kKeyBytes) {
        setState(State::Locked);
        return;
    }
    m_place = place;
    m_keyFileWritten = keyFileWritten;
    setState(State::Ready, key);
}

bool DeviceKeyVault::keepForSealing()
{
    if (state() != State::Ready)
        return false;
    // Only now does a new file key reach the disk. Until then neither key file nor record exists
    // on a first run, and a later start is free to choose the keychain.
    if (m_place == Place::File && !m_keyFileWritten) {
        if (!makePrivateFolder(m_keyDir) || !AtomicFile::write(keyFilePath(), key()))
            return false;
        m_keyFileWritten = true;
    }
    // The record follows the key: a stop between the two writes leaves a key file without a
    // record, which fetch() still picks up. After a failure m_recordedPlace is unchanged, so the
    // next call tries again.
    if (m_recordedPlace != m_place) {
        if (!makePrivateFolder(m_storeDir) ||
            !AtomicFile::write(recordPath(), m_place == Place::Keychain ? kInKeychain : kInFile))
            return false;
        m_recordedPlace = m_place;
    }
    return true;
}
