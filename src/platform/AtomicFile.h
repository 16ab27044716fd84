#pragma once

#include <QByteArray>
#include <QString>

class FileSystem;

namespace AtomicFile {
// Replaces the file at path with bytes so that a crash at any moment leaves either the
// old file or the new one: a private temporary file (mode 0600) in the same folder,
// written and synced, renamed over the target, then the folder synced. The calls go
// through the given file system, Platform::fileSystem() by default.
bool write(const QString &path, const QByteArray &bytes);
bool write(const QString &path, const QByteArray &bytes, FileSystem &fs);
} // namespace AtomicFile
