#include "FileSystem.h"

#include <QHash>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int FileSystem::open(const QByteArray &path, int flags, mode_t mode)
{
    return ::open(path.constData(), flags, mode);
}

qint64 FileSystem::write(int fd, const char *data, qint64 size)
{
    return ::write(fd, data, size_t(size));
}

int FileSystem::fsync(int fd)
{
    return ::fsync(fd);
}

int FileSystem::close(int fd)
{
    return ::close(fd);
}

int FileSystem::rename(const QByteArray &from, const QByteArray &to)
{
    return ::rename(from.constData(), to.constData());
}

int FileSystem::unlink(const QByteArray &path)
{
    return ::unlink(path.constData());
}

bool RecordingFileSystem::shouldFail(const QString &call)
{
    if (failing.isEmpty() || !call.startsWith(failing)) {
        calls.append(call);
        return false;
    }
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
