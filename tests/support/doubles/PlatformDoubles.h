#pragma once

#include "Browser.h"
#include "Clock.h"
#include "DeviceAuth.h"
#include "FileSystem.h"
#include "KeepAwake.h"
#include "KeyVault.h"
#include "Keychain.h"
#include "Notifier.h"
#include "Reachability.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

// Stand-ins for the device's services (src/platform), for the tests, the benchmarks and
// the fuzz targets; the app links none of them.

// A clock that stands still until told otherwise.
class FixedClock : public Clock
{
public:
    explicit FixedClock(qint64 nowMs = 0)
        : m_now(nowMs)
    { }
    qint64 nowMs() const override { return m_now; }
    QDate today() const override;
    void setNowMs(qint64 ms) { m_now = ms; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now;
};

// A key held in memory from the start. lock() makes it behave as a vault whose
// keychain stopped answering, until unlock().
class MemoryKeyVault : public KeyVault
{
    Q_OBJECT

public:
    explicit MemoryKeyVault(QObject *parent = nullptr);
    void fetch() override;
    void lock();
    void unlock() { m_locked = false; }
    int fetches = 0;

private:
    QByteArray m_held;
    bool m_locked = false;
};

// Secrets held in memory, every answer on the next turn of the event loop.
// While unavailable it answers as a locked keychain does.
class MemoryKeychain : public Keychain
{
    Q_OBJECT

public:
    using Keychain::Keychain;
    void read(const QString &name, ReadDone done) override;
    void write(const QString &name, const QByteArray &secret, WriteDone done) override;

    void setAvailable(bool available) { m_available = available; }
    QHash<QString, QByteArray> secrets;
    int reads = 0;

private:
    bool m_available = true;
};

// Remembers what it was asked to open.
class RecordingBrowser : public Browser
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// Makes the real calls and records each as "call path-or-fd-name"; a call
// can be made to fail instead (with EIO) by its place in the record.
class RecordingFileSystem : public FileSystem
{
public:
    int open(const QByteArray &path, int flags, mode_t mode) override;
    qint64 write(int fd, const char *data, qint64 size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const QByteArray &from, const QByteArray &to) override;
    int unlink(const QByteArray &path) override;

    // The calls in order, with the file they concern ("fsync /x/entry.tmp-1-0").
    QStringList calls;
    // The first call whose record starts with this fails (once), and is recorded with " !".
    QString failing;

private:
    bool shouldFail(const QString &call);
    QString nameOf(int fd) const;
    QHash<int, QByteArray> m_open;
};

// Only remembers whether the screen is to stay awake.
class FakeKeepAwake : public KeepAwake
{
public:
    void setAwake(bool awake) override { m_awake = awake; }
    bool isAwake() const override { return m_awake; }

private:
    bool m_awake = false;
};

// A device check that is there or not as told, and answers when the test says.
class FakeDeviceAuth : public DeviceAuth
{
    Q_OBJECT

public:
    using DeviceAuth::DeviceAuth;
    bool available() override { return present; }
    void authenticate(std::function<void(bool)> done) override
    {
        ++asks;
        m_done = std::move(done);
    }
    void cancel() override { answer(false); }
    // The owner's finger, or another's.
    void answer(bool ok)
    {
        if (auto done = std::exchange(m_done, nullptr))
            done(ok);
    }

    bool present = true;
    int asks = 0;

private:
    std::function<void(bool)> m_done;
};

// Test double: notifications that are only recorded, with a service that answers or not
// as the test says. activate() stands for a user's tap on one.
class RecordingNotifier : public Notifier
{
    Q_OBJECT

public:
    struct Shown
    {
        QString key;
        QString title;
        QString body;
    };

    explicit RecordingNotifier(bool available = true, QObject *parent = nullptr)
        : Notifier(parent)
        , m_available(available)
    { }

    bool available() const override { return m_available; }
    void setAvailable(bool available)
    {
        m_available = available;
        emit availableChanged();
    }
    void show(const QString &key, const QString &title, const QString &body) override
    {
        shown.append({key, title, body});
    }
    void withdraw(const QString &key) override { withdrawn.append(key); }
    void activate(const QString &key) { emit activated(key); }

    QList<Shown> shown;
    QStringList withdrawn;

private:
    bool m_available;
};

// The device is online until told otherwise; offline, no server is reached (the scripted
// one on loopback included).
class FakeReachability : public Reachability
{
    Q_OBJECT

public:
    bool offline() const override { return m_offline; }
    bool cutOff(const QString &) const override { return m_offline; }
    void setOffline(bool offline)
    {
        if (offline == m_offline)
            return;
        m_offline = offline;
        emit changed();
    }

private:
    bool m_offline = false;
};
