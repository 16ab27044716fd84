/*
 * Keeps an index of replies in memory and the replies themselves in sealed files, with one writer
 * thread between the two. The index and the total are read and changed without a lock, so calls on
 * one cache must not overlap; the mutex guards only what the writer shares. A put updates the
 * index, parks the body among the pending ones, then queues the file and after it the index. A
 * find looks at the pending bodies before the file. Calls that read or change entries start with
 * ready(), which loads the index once.
 */
#include "ReplyCache.h"

#include "AtomicFile.h"
#include "Clock.h"
#include "KeyVault.h"
#include "ModelLocator.h"
#include "Platform.h"
#include "SealedStore.h"
#include "ShareData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sodium.h>

#include <algorithm>

const QString ReplyCache::kIndexName = QStringLiteral("index");

namespace {

// The hash key is the store's key taken through a key derivation of its own, so that the
// names say nothing even to one who sees many of them next to sealed bytes.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "RvzReply";
constexpr quint64 kNameKeyId = 1;

QByteArray framed(const QStringList &parts)
{
    // Each part with its length before it, so no two lists of parts read the same.
    QByteArray out;
    // {"ab", "c"} gives "2:ab1:c" and {"a", "bc"} gives "1:a2:bc", where plain joining would make
    // both "abc". The length counts UTF-8 bytes, not characters.
    for (const QString &p : parts) {
        const QByteArray utf8 = p.toUtf8();
        out += QByteArray::number(utf8.size()) + ':' + utf8;
    }
    return out;
}

struct Application
{
    std::unique_ptr<ReplyCache> cache;
    KeyVault *vault = nullptr;
};

Application &application()
{
    static Application a;
    return a;
}

} // namespace

// The thread is the last member declared, so the queue, the mutex and the flags that run() uses
// exist before it starts.
ReplyCache::ReplyCache(const QString &folder, KeyVault &vault)
    : m_folder(folder)
    , m_vault(vault)
    , m_thread([this] { run(); })
{ }

// Blocks until the queue is empty, as run() returns only with no job left. The flag is set under
// the mutex, so the writer cannot miss it between its test and its sleep.
ReplyCache::~ReplyCache()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

ReplyCache &ReplyCache::application()
{
    Application &a = ::application();
    const QString folder = Platform::dataDir() + QStringLiteral("/replies");
    KeyVault *vault = &Platform::keyVault();
    if (!a.cache || a.cache->folder() != folder || a.vault != vault) {
        // The old cache goes first: its destructor finishes its writes, so its writer is done
        // before a new one can touch the folder.
        a.cache.reset();
        a.cache = std::make_unique<ReplyCache>(folder, *vault);
        a.vault = vault;
    }
    return *a.cache;
}

void ReplyCache::release()
{
    ::application().cache.reset();
    ::application().vault = nullptr;
}

ReplyCache::Owner ReplyCache::signedInOwner()
{
    const ShareData *share = ModelLocator::instance()->shareData();
    return {share->server(), share->cust_id(), share->comp_id(),
            ShareData::numberText(share->user_no())};
}

// False until the vault gives a key of the full length; the index is loaded at the first call that
// finds one. The length test also matters to keyedHash(), which hands the key to libsodium without
// its size.
bool ReplyCache::ready()
{
    const QByteArray key = m_vault.key();
    if (key.size() != KeyVault::kKeyBytes)
        return false;
    if (!m_loaded)
        load(key);
    return true;
}

// Hashes the message under a subkey and returns hex, 64 characters for the 32-byte hash, which can
// serve as a file name. The subkey is wiped from the stack before returning.
QByteArray ReplyCache::keyedHash(const QByteArray &key, const QByteArray &message) const
{
    unsigned char sub[crypto_generichash_KEYBYTES];
    crypto_kdf_derive_from_key(sub, sizeof sub, kNameKeyId, kKdfContext,
                               reinterpret_cast<const unsigned char *>(key.constData()));
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(message.constData()),
                       (unsigned long long)message.size(), sub, sizeof sub);
    sodium_memzero(sub, sizeof sub);
    return out.toHex();
}

// Fields count in the order given, so the same fields in another order make another entry. A
// changed secret still finds the old reply.
QString ReplyCache::entryName(const Request &r, const QByteArray &key) const
{
    QStringList parts {QStringLiteral("reply"), r.owner.server, r.owner.custId,
                       r.owner.compId,          r.owner.userNo, r.path};
    const QString secret = ServerRequest::secretField().first;
    for (const auto &field : r.fields) {
        if (field.first == secret)
            continue;
        parts << field.first << field.second;
    }
    return QString::fromLatin1(keyedHash(key, framed(parts)));
}

QByteArray ReplyCache::userTag(const Owner &o, const QByteArray &key) const
{
    return keyedHash(key, framed({QStringLiteral("user"), o.server, o.custId, o.compId, o.userNo}));
}

QByteArray ReplyCache::profileTag(const QString &server, const QString &custId,
                                  const QByteArray &key) const
{
    return keyedHash(key, framed({QStringLiteral("profile"), server, custId}));
}

// Rebuilds the index and the total, then clears the folder of what does not fit them. With no
// index file there are no entries, so each other file in the folder is queued for removal; nothing
// else may be kept there.
void ReplyCache::load(const QByteArray &key)
{
    m_loaded = true;
    m_index.clear();
    m_total = 0;
    QFile file(m_folder + QLatin1Char('/') + kIndexName);
    QByteArray plain;
    if (file.open(QIODevice::ReadOnly))
        SealedStore::open(key, kIndexName, file.readAll(), &plain);
    const QJsonObject entries = QJsonDocument::fromJson(plain).object();
    const qint64 now = Platform::clock().nowMs();
    bool changed = false;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        Meta m {qint64(o.value(QLatin1String("bytes")).toDouble()),
                qint64(o.value(QLatin1String("stored")).toDouble()),
                qint64(o.value(QLatin1String("used")).toDouble()),
                o.value(QLatin1String("user")).toString().toLatin1(),
                o.value(QLatin1String("profile")).toString().toLatin1()};
        // The lifetime is 2,592,000,000 ms. A stored time further ahead of now than that is
        // dropped too, as after a clock set back; its age would be negative and the entry would
        // outlive its term.
        const QFileInfo info(m_folder + QLatin1Char('/') + it.key());
        // An entry whose file is gone, or not the file the index wrote, goes.
        if (!info.exists() || info.size() != m.bytes || now - m.storedMs > kLifetimeMs ||
            m.storedMs > now + kLifetimeMs) {
            changed = true;
            if (info.exists())
                enqueue({Job::Kind::Remove, it.key(), {}, {}});
            continue;
        }
        m_index.insert(it.key(), m);
        m_total += m.bytes;
    }
    // Files the index does not know: a write cut off before the index said so.
    const QStringList files = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : files) {
        if (name == kIndexName || m_index.contains(name))
            continue;
        enqueue({Job::Kind::Remove, name, {}, {}});
    }
    if (changed)
        saveIndex(key);
}

ReplyCache::Hit ReplyCache::find(const Request &request)
{
    Hit hit;
    if (!ready())
        return hit;
    const QByteArray key = m_vault.key();
    const QString name = entryName(request, key);
    const auto it = m_index.find(name);
    if (it == m_index.end())
        return hit;
    const qint64 now = Platform::clock().nowMs();
    if (now - it->storedMs > kLifetimeMs) {
        drop(name);
        saveIndex(key);
        return hit;
    }
    QByteArray plain;
    bool opened = false;
    {
        // A waiting body wins over the file, which may not have been written yet.
        std::lock_guard lock(m_mutex);
        const auto p = m_pending.constFind(name);
        if (p != m_pending.cend()) {
            plain = *p;
            opened = true;
        }
    }
    if (!opened) {
        opened = SealedStore::readFile(m_folder + QLatin1Char('/') + name, &plain) &&
            SealedStore::openInPlace(key, name, &plain);
    }
    if (!opened) {
        drop(name);
        saveIndex(key);
        return hit;
    }
    // The new use time stays in memory until the next saveIndex(), so a read that succeeds costs
    // no write.
    it->usedMs = now;
    hit.found = true;
    hit.body = plain;
    hit.storedMs = it->storedMs;
    return hit;
}

void ReplyCache::put(const Request &request, const QByteArray &body)
{
    if (!ready())
        return;
    // The key is where it will be found again before anything is sealed with it.
    if (!m_vault.keepForSealing())
        return;
    const QByteArray key = m_vault.key();
    const QString name = entryName(request, key);
    const qint64 now = Platform::clock().nowMs();
    // What the sealed file will hold: header, nonce and tag around the body.
    const qint64 bytes = SealedStore::seal(key, name, QByteArray()).size() + body.size();
    // This has to come before the new body is parked and its write queued, or it would undo both:
    // drop() clears the pending body and queues a removal. A body over the cap stops after this,
    // so the outdated reply is not left behind.
    drop(name);
    if (bytes > m_capBytes) {
        saveIndex(key);
        return;
    }
    m_index.insert(name,
                   {bytes, now, now, userTag(request.owner, key),
                    profileTag(request.owner.server, request.owner.custId, key)});
    m_total += bytes;
    {
        std::lock_guard lock(m_mutex);
        m_pending.insert(name, body);
    }
    enqueue({Job::Kind::Write, name, body, key});
    evict();
    saveIndex(key);
}

void ReplyCache::remove(const Request &request)
{
    if (!ready())
        return;
    const QByteArray key = m_vault.key();
    const QString name = entryName(request, key);
    if (!m_index.contains(name))
        return;
    drop(name);
    saveIndex(key);
}

void ReplyCache::clearUser(const Owner &owner)
{
    if (!ready())
        return;
    const QByteArray key = m_vault.key();
    const QByteArray tag = userTag(owner, key);
    // A copy of the names, as drop() erases from the index while the loop runs.
    const QStringList names = m_index.keys();
    for (const QString &name : names) {
        if (m_index.value(name).user == tag)
            drop(name);
    }
    saveIndex(key);
}

void ReplyCache::clearProfile(const QString &server, const QString &custId)
{
    if (!ready())
        return;
    const QByteArray key = m_vault.key();
    const QByteArray tag = profileTag(server, custId, key);
    const QStringList names = m_index.keys();
    for (const QString &name : names) {
        if (m_index.value(name).profile == tag)
            drop(name);
    }
    saveIndex(key);
}

// By value: the name may be the index's own key, which the erase frees.
void ReplyCache::drop(QString name)
{
    const auto it = m_index.find(name);
    if (it != m_index.end()) {
        m_total -= it->bytes;
        m_index.erase(it);
    }
    {
        std::lock_guard lock(m_mutex);
        m_pending.remove(name);
    }
    enqueue({Job::Kind::Remove, name, {}, {}});
}

// Searches the whole index for the oldest use each time round. With a cap of 100 and sizes 40, 50
// and 30 last used at 1, 2 and 3, the total of 120 becomes 80 after the first is dropped and the
// loop ends.
void ReplyCache::evict()
{
    while (m_total > m_capBytes && !m_index.isEmpty()) {
        auto oldest = m_index.begin();
        for (auto it = m_index.begin(); it != m_index.end(); ++it) {
            if (it->usedMs < oldest->usedMs)
                oldest = it;
        }
        drop(oldest.key());
    }
}

// Takes a snapshot on the calling thread, so the writer never touches m_index. It is queued after
// the file jobs: a process that dies in between leaves an unknown file or an entry without its
// file, and load() clears up both.
void ReplyCache::saveIndex(const QByteArray &key)
{
    QJsonObject entries;
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it) {
        entries.insert(it.key(),
                       QJsonObject {{QStringLiteral("bytes"), double(it->bytes)},
                                    {QStringLiteral("stored"), double(it->storedMs)},
                                    {QStringLiteral("used"), double(it->usedMs)},
                                    {QStringLiteral("user"), QString::fromLatin1(it->user)},
                                    {QStringLiteral("profile"), QString::fromLatin1(it->profile)}});
    }
    enqueue(
        {Job::Kind::Index, kIndexName, QJsonDocument(entries).toJson(QJsonDocument::Compact), key});
}

void ReplyCache::enqueue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (job.kind == Job::Kind::Index)
            job.generation = ++m_indexGeneration;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void ReplyCache::flush()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the writer takes a job off before it works on it, so m_busy
    // has to be false as well.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

// Works on one job at a time with the mutex released, so callers can queue jobs and read pending
// bodies during a slow write. If index jobs with generations 1, 2 and 3 are waiting, 1 and 2 are
// skipped and 3 is written.
void ReplyCache::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            // Stopping, with everything written.
            m_idle.notify_all();
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Only the latest index is worth writing.
        if (job.kind == Job::Kind::Index && job.generation != m_indexGeneration) {
            if (m_jobs.empty())
                m_idle.notify_all();
            continue;
        }
        m_busy = true;
        lock.unlock();

        const QString path = m_folder + QLatin1Char('/') + job.name;
        switch (job.kind) {
        case Job::Kind::Write:
        case Job::Kind::Index:
            if (QDir().mkpath(m_folder) &&
                QFile::setPermissions(m_folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
                const QByteArray sealed = SealedStore::seal(job.key, job.name, job.plain);
                if (!sealed.isEmpty())
                    AtomicFile::write(path, sealed);
            }
            break;
        case Job::Kind::Remove:
            QFile::remove(path);
            break;
        }

        lock.lock();
        m_busy = false;
        // The pending body and the job share one buffer, as QByteArray copies do until one is
        // changed, so equal pointers mean the same put. The body goes even if the write failed;
        // the next find() then cannot read the file and drops the entry.
        if (job.kind == Job::Kind::Write) {
            // A later write of the same entry keeps its own bytes waiting.
            const auto p = m_pending.constFind(job.name);
            if (p != m_pending.cend() && p->constData() == job.plain.constData())
                m_pending.erase(p);
        }
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}
