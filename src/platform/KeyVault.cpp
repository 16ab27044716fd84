#include "KeyVault.h"

#include "AtomicFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <qt6keychain/keychain.h>
#include <sodium.h>

namespace {

const QString kService = QStringLiteral("RevezEzazid");

QByteArray randomKey(int bytes)
{
    if (sodium_init() < 0)
        return QByteArray();
    QByteArray key(bytes, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    return key;
}

// Runs one keychain job to its end, or gives up after timeoutMs.
bool runJob(QKeychain::Job &job, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    timer.start(timeoutMs);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

} // namespace

DeviceKeyVault::DeviceKeyVault(QString keyDir) : m_keyDir(std::move(keyDir)) { }

QByteArray DeviceKeyVault::loadOrCreateKey(const QString &name, int keyBytes)
{
    const QString keyPath = m_keyDir + QLatin1Char('/') + name + QStringLiteral(".key");

    // 1. A key file chosen earlier stays the key.
    QFile existing(keyPath);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.readAll();
        if (key.size() == keyBytes)
            return key;
        return QByteArray(); // damaged key file: better no key than a wrong one
    }

    // 2. The platform keychain.
    bool keychainAnswers = false;
    if (m_keychainEnabled) {
        QKeychain::ReadPasswordJob read(kService);
        read.setKey(name);
        if (runJob(read, m_keychainTimeoutMs)) {
            if (read.error() == QKeychain::NoError) {
                const QByteArray key = read.binaryData();
                if (key.size() == keyBytes)
                    return key;
                return QByteArray();
            }
            if (read.error() == QKeychain::EntryNotFound)
                keychainAnswers = true;
        }
    }

    const QByteArray key = randomKey(keyBytes);
    if (key.isEmpty())
        return key;

    if (keychainAnswers) {
        QKeychain::WritePasswordJob write(kService);
        write.setKey(name);
        write.setBinaryData(key);
        if (runJob(write, m_keychainTimeoutMs) && write.error() == QKeychain::NoError)
            return key;
    }

    // 3. No keychain: a private key file.
    QDir().mkpath(m_keyDir);
    QFile::setPermissions(m_keyDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!AtomicFile::write(keyPath, key))
        return QByteArray();
    return key;
}

QByteArray MemoryKeyVault::loadOrCreateKey(const QString &name, int keyBytes)
{
    auto it = m_keys.find(name);
    if (it == m_keys.end())
        it = m_keys.insert(name, randomKey(keyBytes));
    return it.value();
}
