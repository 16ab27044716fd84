#include "AtomicFile.h"

#include "FileSystem.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace AtomicFile {

static bool writeAll(FileSystem &fs, int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const qint64 n = fs.write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool write(const QString &path, const QByteArray &bytes)
{
    return write(path, bytes, Platform::fileSystem());
}

bool write(const QString &path, const QByteArray &bytes, FileSystem &fs)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp =
            target + ".tmp-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
        fd = fs.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The bytes must be on the disk before the rename makes them the file: a rename that
    // lands first could leave an empty or partial file after a power cut.
    const bool ok = writeAll(fs, fd, bytes.constData(), bytes.size()) && fs.fsync(fd) == 0;
    if (fs.close(fd) != 0 || !ok) {
        fs.unlink(temp);
        return false;
    }
    if (fs.rename(temp, target) != 0) {
        fs.unlink(temp);
        return false;
    }
    const int dirFd = fs.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd >= 0) {
        fs.fsync(dirFd);
        fs.close(dirFd);
    }
    // Temporary files that a writer killed midway left behind are of no use any more.
    const QFileInfo info(path);
    QDir dir(info.absolutePath());
    const QStringList stale = dir.entryList({info.fileName() + QStringLiteral(".tmp-*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : stale)
        dir.remove(name);
    return true;
}

} // namespace AtomicFile
