#pragma once

#include "ServerRequest.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class KeyVault;

// The last good reply of each list and detail request, kept on the device so that a screen
// can show what was there while the network is weak. Each reply is one file in the cache
// folder, sealed as the store's entries are (XChaCha20-Poly1305 under the store's key),
// named by a keyed hash of what it answers: the server, the profile, the company, the user,
// the path and the request's fields less the secret. The hash key is derived from the
// store's key, so neither the request nor who made it can be read off a file name.
//
// A sealed index beside the files knows each entry's size, when it was stored and last
// used, and (again as keyed hashes) its user and its profile, so that a logout clears the
// user's entries and a deleted profile its own. The cache holds at most capBytes() (least
// recently used go first) and drops what is older than kLifetimeMs by the platform clock.
//
// Reads happen on the caller's thread; writes (sealing included) go to a thread of the
// cache's own, in order, each file replaced atomically as the store does, so that a
// process that dies midway leaves an entry whole or not at all. An entry the index does
// not know, or one that does not open, is dropped when it is next met. Without the store's
// key nothing is read or kept.
class ReplyCache
{
public:
    static constexpr qint64 kDefaultCapBytes = 64LL * 1024 * 1024;
    static constexpr qint64 kLifetimeMs = 30LL * 24 * 60 * 60 * 1000;
    static const QString kIndexName;

    // Who asks: the signed-in context the reply belongs to.
    struct Owner
    {
        QString server;
        QString custId;
        QString compId;
        QString userNo;
    };
    // One request as it is sent (the secret is left out of the key whatever its place).
    struct Request
    {
        Owner owner;
        QString path;
        ServerRequest::Fields fields;
    };
    struct Hit
    {
        bool found = false;
        QByteArray body;
        qint64 storedMs = 0;
    };

    ReplyCache(const QString &folder, KeyVault &vault);
    ~ReplyCache();
    ReplyCache(const ReplyCache &) = delete;
    ReplyCache &operator=(const ReplyCache &) = delete;

    // The application's cache: the folder "replies" in Platform::dataDir(), under
    // Platform::keyVault(); made anew when either has changed (a test's environment).
    static ReplyCache &application();
    // Writes what is queued and lets the application's cache go (at exit, and when a
    // test's environment ends).
    static void release();
    // The owner signed in now (ShareData).
    static Owner signedInOwner();

    // The reply kept for the request, if there is one not yet expired; it counts as used.
    Hit find(const Request &request);
    // Keeps the reply as the request's last good one.
    void put(const Request &request, const QByteArray &body);
    void remove(const Request &request);
    // Every entry of this user (of this company on this server and profile), and every
    // entry of a profile.
    void clearUser(const Owner &owner);
    void clearProfile(const QString &server, const QString &custId);

    void setCapBytes(qint64 bytes) { m_capBytes = bytes; }
    qint64 capBytes() const { return m_capBytes; }
    // The sealed bytes kept, and the number of entries.
    qint64 sizeBytes() const { return m_total; }
    int count() const { return int(m_index.size()); }
    QString folder() const { return m_folder; }
    // Waits until everything queued is on the device.
    void flush();

private:
    struct Meta
    {
        qint64 bytes = 0;
        qint64 storedMs = 0;
        qint64 usedMs = 0;
        QByteArray user;
        QByteArray profile;
    };
    struct Job
    {
        enum class Kind { Write, Remove, Index } kind;
        QString name;
        QByteArray plain;
        QByteArray key;
        quint64 generation = 0;
    };

    bool ready();
    QByteArray keyedHash(const QByteArray &key, const QByteArray &message) const;
    QString entryName(const Request &request, const QByteArray &key) const;
    QByteArray userTag(const Owner &owner, const QByteArray &key) const;
    QByteArray profileTag(const QString &server, const QString &custId,
                          const QByteArray &key) const;
    void load(const QByteArray &key);
    void drop(QString name);
    void evict();
    void saveIndex(const QByteArray &key);
    void enqueue(Job job);
    void run();

    QString m_folder;
    KeyVault &m_vault;
    qint64 m_capBytes = kDefaultCapBytes;
    bool m_loaded = false;
    QHash<QString, Meta> m_index;
    qint64 m_total = 0;

    // Shared with the writer thread.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    // Written replies not yet on the device, by entry name, so a read finds them at once.
    QHash<QString, QByteArray> m_pending;
    quint64 m_indexGeneration = 0;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
