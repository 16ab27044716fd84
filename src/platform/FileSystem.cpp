/*
 * Passes each call straight to the POSIX function of its name; the leading :: keeps a method from
 * calling itself.
 */
#include "FileSystem.h"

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
    // May write fewer bytes than asked, so callers go on from the count returned.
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
