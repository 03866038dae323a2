#include "platform/fs/FileWriting.h"

#include "base/Uuid.h"
#include "platform/fs/FileSystemError.h"

#include <cerrno>
#include <fcntl.h>

namespace vido::ProjectMetadata {

void makeFolders(const QString& path, FileSystem& fs, int mode)
{
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    throwIfFailed(fs.kind(path, kind), "lstat", path);
    if (kind == FileSystem::Kind::Directory)
        return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        makeFolders(path.left(slash), fs, mode);
    const int made = fs.mkdir(path, mode);
    if (made == EEXIST) {
        throwIfFailed(fs.kind(path, kind), "lstat", path);
        if (kind == FileSystem::Kind::Directory)
            return; // made meanwhile by someone else
    }
    throwIfFailed(made, "mkdir", path);
}

void writeFileAtomically(const QString& path, const QByteArray& bytes, FileSystem& fs)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString temporary = path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + QLatin1Char('.')
        + Uuid::create().toString() + QStringLiteral(".tmp");
    // Failures name the file the user knows, never the hidden temporary.
    int fd = -1;
    throwIfFailed(fs.open(temporary, O_WRONLY | O_CREAT | O_EXCL, fd), "open", path);
    int error = fs.write(fd, bytes);
    const char* call = "write";
    if (!error) {
        error = fs.fsync(fd);
        call = "fsync";
    }
    const int closed = fs.close(fd);
    if (!error && closed) {
        error = closed;
        call = "close";
    }
    if (!error) {
        error = fs.rename(temporary, path, FileSystem::RenameMode::Replace);
        call = "rename";
    }
    if (error) {
        fs.unlink(temporary);
        throw FileSystemError(error, QString::fromLatin1(call), path);
    }
}

void writeNewFile(const QString& path, const QByteArray& bytes, FileSystem& fs)
{
    writeNewFile(path, [&](const auto& write) { write(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))); },
                 fs);
}

void writeNewFile(const QString& path, const std::function<void(const std::function<void(std::string_view)>&)>& fill,
                  FileSystem& fs)
{
    int fd = -1;
    throwIfFailed(fs.open(path, O_WRONLY | O_CREAT | O_EXCL, fd), "open", path);
    // Long files start on their way to the disk while the rest is written.
    constexpr qint64 writebackBytes = qint64(1) << 23;
    qint64 written = 0;
    qint64 onItsWay = 0;
    try {
        fill([&](std::string_view piece) {
            throwIfFailed(fs.write(fd, QByteArray::fromRawData(piece.data(), static_cast<qsizetype>(piece.size()))),
                          "write", path);
            written += static_cast<qint64>(piece.size());
            if (written - onItsWay >= writebackBytes) {
                (void)fs.startWriteback(fd, onItsWay, written - onItsWay); // only a hint: the sync decides
                onItsWay = written;
            }
        });
    } catch (...) {
        fs.close(fd);
        throw;
    }
    throwIfFailed(fs.close(fd), "close", path);
}

} // namespace vido::ProjectMetadata
