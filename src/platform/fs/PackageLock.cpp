#include "platform/fs/PackageLock.h"

#include "platform/fs/FileSystemError.h"
#include "platform/fs/ProjectMetadataFiles.h"

#include <QDir>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <sys/file.h>

namespace vido::ProjectMetadata {

namespace {

struct Gate {
    std::shared_mutex lock;
    int users = 0;
};

std::mutex tableLock;
QHash<QString, std::shared_ptr<Gate>> gates;

std::shared_ptr<Gate> enter(const QString& key)
{
    std::lock_guard guard(tableLock);
    auto& gate = gates[key];
    if (!gate)
        gate = std::make_shared<Gate>();
    ++gate->users;
    return gate;
}

void leave(const QString& key, const std::shared_ptr<Gate>& gate)
{
    std::lock_guard guard(tableLock);
    if (--gate->users == 0)
        gates.remove(key);
}

bool skipsFileLock(const QString& type)
{
    static const QStringList skipped = {
        QStringLiteral("exfat"), QStringLiteral("msdos"), QStringLiteral("smbfs"), QStringLiteral("cifs"),
        QStringLiteral("smb2"),  QStringLiteral("nfs"),   QStringLiteral("fuse"),  QStringLiteral("afs"),
        QStringLiteral("ceph"),
    };
    return skipped.contains(type);
}

bool lockingUnsupported(int code)
{
    // EBADF: flock on some NFS mounts.
    return code == EINVAL || code == ENOTTY || code == ENOTSUP || code == ENOLCK || code == ENOSYS || code == EBADF;
}

QString lockKey(const QString& package, FileSystem& fs)
{
    QString resolved;
    if (fs.realPath(package, resolved) != 0)
        resolved = package;
    return QDir::cleanPath(resolved);
}

} // namespace

void withPackageLockImpl(const QString& package, LockMode mode, const std::function<void(bool)>& body,
                         FileSystem& fs)
{
    const QString key = lockKey(package, fs);
    const std::shared_ptr<Gate> gate = enter(key);
    struct Leave {
        const QString& key;
        const std::shared_ptr<Gate>& gate;
        ~Leave() { leave(key, gate); }
    } leaveOnExit{key, gate};

    std::unique_lock<std::shared_mutex> exclusive(gate->lock, std::defer_lock);
    std::shared_lock<std::shared_mutex> shared(gate->lock, std::defer_lock);
    if (mode == LockMode::Exclusive)
        exclusive.lock();
    else
        shared.lock();

    if (skipsFileLock(fileSystemType(key, fs))) {
        body(false);
        return;
    }
    int fd = -1;
    throwIfFailed(fs.open(key, O_RDONLY | O_DIRECTORY, fd), "open", key);
    const int error = fs.flock(fd, mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH);
    if (error && !lockingUnsupported(error)) {
        fs.close(fd);
        throw FileSystemError(error, QStringLiteral("flock"), key);
    }
    try {
        body(error == 0);
    } catch (...) {
        if (error == 0)
            fs.flock(fd, LOCK_UN);
        fs.close(fd);
        throw;
    }
    if (error == 0)
        fs.flock(fd, LOCK_UN);
    fs.close(fd);
}

QString metadataDirectory(const QString& package, FileSystem& fs)
{
    for (const char* name : {".metadata", ".metadata-old"}) {
        const QString folder = package + QLatin1Char('/') + QLatin1String(name);
        FileSystem::Kind kind = FileSystem::Kind::Missing;
        if (fs.kind(folder, kind) == 0 && kind != FileSystem::Kind::Missing)
            return folder;
    }
    return package;
}

} // namespace vido::ProjectMetadata
