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

private:
    QString m_folder;
    KeyVault &m_vault;
};
