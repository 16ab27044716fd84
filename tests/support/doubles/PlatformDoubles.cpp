/*
 * In-memory and recording versions of the platform services. The file system double passes each
 * call through shouldFail(), which records it and decides whether it fails. The key vault and
 * keychain doubles answer from a zero-length timer, so callers meet the same asynchronous order as
 * with a real service and need a running event loop.
 */
#include "PlatformDoubles.h"

#include <QDateTime>
#include <QTimer>

#include <cerrno>

// The date is the local one: midnight UTC on 1 January is still 31 December in zones west of
// Greenwich.
QDate FixedClock::today() const
{
    return QDateTime::fromMSecsSinceEpoch(m_now).toLocalTime().date();
}

bool RecordingFileSystem::shouldFail(const QString &call)
{
    // Every string starts with an empty one, so without the first test an unset failing would fail
    // the first call.
    if (failing.isEmpty() || !call.startsWith(failing)) {
        calls.append(call);
        return false;
    }
    // Cleared so that it strikes once: with "fsync " set, the first fsync fails and a retry goes
    // through.
    failing.clear();
    calls.append(call + QStringLiteral(" !"));
    errno = EIO;
    return true;
}

QString RecordingFileSystem::nameOf(int fd) const
{
    return QString::fromLocal8Bit(m_open.value(fd, QByteArray::number(fd)));
}

int RecordingFileSystem::open(const QByteArray &path, int flags, mode_t mode)
{
    if (shouldFail(QStringLiteral("open ") + QString::fromLocal8Bit(path)))
        return -1;
    const int fd = FileSystem::open(path, flags, mode);
    if (fd >= 0)
        m_open.insert(fd, path);
    return fd;
}

qint64 RecordingFileSystem::write(int fd, const char *data, qint64 size)
{
    if (shouldFail(QStringLiteral("write ") + nameOf(fd)))
        return -1;
    return FileSystem::write(fd, data, size);
}

int RecordingFileSystem::fsync(int fd)
{
    if (shouldFail(QStringLiteral("fsync ") + nameOf(fd)))
        return -1;
    return FileSystem::fsync(fd);
}

int RecordingFileSystem::close(int fd)
{
    // Looked up before the entry is removed, as the record below still needs it.
    const QString name = nameOf(fd);
    m_open.remove(fd);
    const int result = FileSystem::close(fd);
    // A failed close has still closed the descriptor.
    return shouldFail(QStringLiteral("close ") + name) ? -1 : result;
}

int RecordingFileSystem::rename(const QByteArray &from, const QByteArray &to)
{
    if (shouldFail(QStringLiteral("rename ") + QString::fromLocal8Bit(from) + QStringLiteral(" ") +
                   QString::fromLocal8Bit(to)))
        return -1;
    return FileSystem::rename(from, to);
}

int RecordingFileSystem::unlink(const QByteArray &path)
{
    if (shouldFail(QStringLiteral("unlink ") + QString::fromLocal8Bit(path)))
        return -1;
    return FileSystem::unlink(path);
}

MemoryKeyVault::MemoryKeyVault(QObject *parent)
    : KeyVault(parent)
    , m_held(randomKey())
{
    setState(State::Ready, m_held);
}

void MemoryKeyVault::fetch()
{
    // Counts every request, including those that return early.
    ++fetches;
    if (state() == State::Fetching || state() == State::Ready)
        return;
    setState(State::Fetching);
    // m_locked is read when the timer fires, so a lock() made in between still wins.
    QTimer::singleShot(0, this, [this] {
        if (m_locked)
            setState(State::Locked);
        else
            setState(State::Ready, m_held);
    });
}

void MemoryKeyVault::lock()
{
    m_locked = true;
    setState(State::Locked);
}

void MemoryKeychain::read(const QString &name, ReadDone done)
{
    ++reads;
    QTimer::singleShot(0, this, [this, name, done] {
        if (!m_available) // as a locked keychain says it
            done(Answer::Unavailable, QByteArray());
        else if (secrets.contains(name))
            done(Answer::Found, secrets.value(name));
        else
            done(Answer::NotFound, QByteArray());
    });
}

void MemoryKeychain::write(const QString &name, const QByteArray &secret, WriteDone done)
{
    QTimer::singleShot(0, this, [this, name, secret, done] {
        // While unavailable, the secret is dropped and done gets false.
        if (m_available)
            secrets.insert(name, secret);
        done(m_available);
    });
}
