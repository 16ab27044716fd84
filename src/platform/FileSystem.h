#pragma once

#include <QByteArray>

#include <sys/types.h>

// The file-system calls on which a crash-safe write depends, behind one interface, so that
// a test can see the order in which they are made and make any one of them fail. Each
// behaves as the POSIX call of its name (a negative result with errno set on failure).
class FileSystem
{
public:
    virtual ~FileSystem() = default;
    virtual int open(const QByteArray &path, int flags, mode_t mode);
    virtual qint64 write(int fd, const char *data, qint64 size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const QByteArray &from, const QByteArray &to);
    virtual int unlink(const QByteArray &path);
};
