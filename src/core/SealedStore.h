#pragma once

#include <QByteArray>
#include <QString>

class KeyVault;

// The device's encrypted key-value store, private to the application: each entry is one
// file in the store folder, sealed with XChaCha20-Poly1305 under the key the key vault
// holds for this run, with a fresh random nonce on every write. Without a key held,
// entries are neither opened nor written. A write replaces the entry atomically
// (temporary file, fsync, rename, fsync of the folder), so a writer that dies midway
// leaves the old entry or the new one, never a mix.
class SealedStore
{
public:
    enum class Status {
        Missing, // no such entry
        Ok, // opened
        Locked, // there, but the vault holds no key now: it cannot be judged
        Unreadable, // the key held does not open it, or it is damaged
    };

    struct ReadResult
    {
        Status status = Status::Missing;
        QByteArray plain;
    };

    SealedStore(const QString &folder, KeyVault &vault);

    ReadResult read(const QString &key) const;
    bool write(const QString &key, const QByteArray &plain);
    bool exists(const QString &key) const;
    // Moves an entry that cannot be opened out of the way (never overwriting it) and
    // returns the new path, or "" when there was nothing to move.
    QString moveAside(const QString &key);

    QString pathOf(const QString &key) const;
    QString folder() const { return m_folder; }

    // The sealed form of an entry's bytes under a key (header, fresh nonce, ciphertext),
    // and the way back; false when the key does not open it or it is damaged. Safe on any
    // thread: they touch nothing but their arguments.
    static QByteArray seal(const QByteArray &key, const QString &entry, const QByteArray &plain);
    static bool open(const QByteArray &key, const QString &entry, const QByteArray &sealed,
                     QByteArray *plain);
    // The same, opened where it lies: the bytes become the entry's own, with no copy (for
    // big entries read once). False leaves them undefined.
    static bool openInPlace(const QByteArray &key, const QString &entry, QByteArray *bytes);
    // An entry's sealed file read whole, with room after it for a reader that reads ahead.
    static bool readFile(const QString &path, QByteArray *bytes);

private:
    QString m_folder;
    KeyVault &m_vault;
};
