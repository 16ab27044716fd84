#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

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

// Test double: makes the real calls and records each as "call path-or-fd-name"; a call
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
