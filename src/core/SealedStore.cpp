#include "SealedStore.h"

#include "AtomicFile.h"
#include "Clock.h"
#include "JsonRows.h"
#include "KeyVault.h"
#include "Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

static_assert(KeyVault::kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
constexpr int kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// File layout: header (magic, version) | nonce | ciphertext with tag. The header and the
// entry's name are bound as associated data, so a file copied to another entry's name, or
// one with its header changed, does not open.
const QByteArray kHeader = QByteArrayLiteral("RVZS\x01");

QByteArray associatedData(const QString &entry)
{
    return kHeader + entry.toUtf8();
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// rename() that fails instead of replacing an existing target. Falls back to link+unlink
// on file systems without RENAME_NOREPLACE; both refuse an existing target atomically.
bool renameNoReplace(const QByteArray &from, const QByteArray &to, int *error)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        *error = errno;
        return false;
    }
    if (::link(from.constData(), to.constData()) != 0) {
        *error = errno;
        return false;
    }
    ::unlink(from.constData());
    return true;
}

} // namespace

SealedStore::SealedStore(const QString &folder, KeyVault &vault)
    : m_folder(folder)
    , m_vault(vault)
{ }

QString SealedStore::pathOf(const QString &key) const
{
    return m_folder + QLatin1Char('/') + key;
}

bool SealedStore::exists(const QString &key) const
{
    return QFileInfo::exists(pathOf(key));
}

SealedStore::ReadResult SealedStore::read(const QString &entry) const
{
    ReadResult result;
    QFile file(pathOf(entry));
    if (!file.exists())
        return result;
    // Without the key nothing can be said of the entry, so it is not called unreadable.
    const QByteArray k = m_vault.key();
    result.status = k.size() == KeyVault::kKeyBytes ? Status::Unreadable : Status::Locked;
    if (result.status == Status::Locked || !sodiumReady() || !file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray sealed = file.readAll();
    file.close();

    if (!open(k, entry, sealed, &result.plain))
        return result;
    result.status = Status::Ok;
    return result;
}

bool SealedStore::open(const QByteArray &k, const QString &entry, const QByteArray &sealed,
                       QByteArray *out)
{
    if (k.size() != KeyVault::kKeyBytes || !sodiumReady())
        return false;
    const qsizetype fixed = kHeader.size() + kNonceBytes + kTagBytes;
    if (sealed.size() < fixed || !sealed.startsWith(kHeader))
        return false;

    const auto *nonce =
        reinterpret_cast<const unsigned char *>(sealed.constData() + kHeader.size());
    const auto *cipher = nonce + kNonceBytes;
    const qsizetype cipherSize = sealed.size() - kHeader.size() - kNonceBytes;
    const QByteArray ad = associatedData(entry);
    // Room after the bytes for a reader that reads a little past the end (the list
    // reader), so that it need not copy them first.
    QByteArray plain;
    plain.reserve(cipherSize - kTagBytes + JsonRows::kReadAhead);
    plain.resize(cipherSize - kTagBytes);
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char *>(plain.data()), &plainSize, nullptr, cipher,
            (unsigned long long)cipherSize, reinterpret_cast<const unsigned char *>(ad.constData()),
            (unsigned long long)ad.size(), nonce,
            reinterpret_cast<const unsigned char *>(k.constData())) != 0) {
        return false;
    }
    plain.resize(qsizetype(plainSize));
    *out = plain;
    return true;
}

bool SealedStore::openInPlace(const QByteArray &k, const QString &entry, QByteArray *bytes)
{
    if (k.size() != KeyVault::kKeyBytes || !sodiumReady())
        return false;
    const qsizetype fixed = kHeader.size() + kNonceBytes + kTagBytes;
    if (bytes->size() < fixed || !bytes->startsWith(kHeader))
        return false;
    const qsizetype front = kHeader.size() + kNonceBytes;
    auto *data = reinterpret_cast<unsigned char *>(bytes->data());
    const unsigned char *nonce = data + kHeader.size();
    unsigned char *cipher = data + front;
    const qsizetype cipherSize = bytes->size() - front;
    const QByteArray ad = associatedData(entry);
    unsigned long long plainSize = 0;
    // The plain text takes the place of the cipher text, byte for byte.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            cipher, &plainSize, nullptr, cipher, (unsigned long long)cipherSize,
            reinterpret_cast<const unsigned char *>(ad.constData()), (unsigned long long)ad.size(),
            nonce, reinterpret_cast<const unsigned char *>(k.constData())) != 0) {
        return false;
    }
    bytes->truncate(front + qsizetype(plainSize));
    // Taken off the front, the header and nonce only move where the bytes begin.
    bytes->remove(0, front);
    return true;
}

bool SealedStore::readFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray out;
    out.reserve(size + JsonRows::kReadAhead);
    out.resize(size);
    if (file.read(out.data(), size) != size)
        return false;
    *bytes = std::move(out);
    return true;
}

bool SealedStore::write(const QString &entry, const QByteArray &plain)
{
    if (!sodiumReady())
        return false;
    const QByteArray k = m_vault.key();
    if (k.size() != KeyVault::kKeyBytes)
        return false;
    if (!QDir().mkpath(m_folder))
        return false;
    // The folder is private to the application, also when something else made it first.
    if (!QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    // The key is where it will be found again before anything is sealed with it.
    if (!m_vault.keepForSealing())
        return false;

    const QByteArray sealed = seal(k, entry, plain);
    return !sealed.isEmpty() && AtomicFile::write(pathOf(entry), sealed);
}

QByteArray SealedStore::seal(const QByteArray &k, const QString &entry, const QByteArray &plain)
{
    if (k.size() != KeyVault::kKeyBytes || !sodiumReady())
        return QByteArray();
    const QByteArray ad = associatedData(entry);
    QByteArray sealed(kHeader.size() + kNonceBytes + plain.size() + kTagBytes, Qt::Uninitialized);
    memcpy(sealed.data(), kHeader.constData(), size_t(kHeader.size()));
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data() + kHeader.size());
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceBytes, &cipherSize,
        reinterpret_cast<const unsigned char *>(plain.constData()),
        (unsigned long long)plain.size(), reinterpret_cast<const unsigned char *>(ad.constData()),
        (unsigned long long)ad.size(), nullptr, nonce,
        reinterpret_cast<const unsigned char *>(k.constData()));
    sealed.resize(kHeader.size() + kNonceBytes + qsizetype(cipherSize));
    return sealed;
}

QString SealedStore::moveAside(const QString &entry)
{
    const QString from = pathOf(entry);
    if (!QFileInfo::exists(from))
        return QString();
    const QString stamp = QDateTime::fromMSecsSinceEpoch(Platform::clock().nowMs(), Qt::UTC)
                              .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = from + QStringLiteral(".unreadable-") + stamp;
    const QByteArray source = QFile::encodeName(from);
    for (int n = 0; n < 1000; ++n) {
        const QString to = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        int error = 0;
        if (renameNoReplace(source, QFile::encodeName(to), &error))
            return to;
        if (error != EEXIST)
            return QString();
    }
    return QString();
}
