#include "platform/fs/HeldFolder.h"

#include "base/Uuid.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystemError.h"

#include <fcntl.h>
#include <sys/file.h>

namespace vido {

namespace {

// Present only while locked by its maker: it is locked under another name
// first and then renamed, so no one finds it unlocked before that.
const QString marker = QStringLiteral("/.held");

} // namespace

HeldFolder::HeldFolder(const QString& parent, const QString& prefix, FileSystem& fs)
    : fs_(fs)
    , path_(parent + QLatin1Char('/') + prefix + Uuid::create().toString())
{
    throwIfFailed(fs_.mkdir(path_), "mkdir", path_);
    const QString unnamed = path_ + marker + QStringLiteral("-new");
    int fd = -1;
    if (fs_.open(unnamed, O_RDWR | O_CREAT | O_EXCL, fd, 0600) != 0)
        return;
    if (fs_.flock(fd, LOCK_EX | LOCK_NB) == 0 && fs_.rename(unnamed, path_ + marker, FileSystem::RenameMode::Replace) == 0) {
        lock_ = fd;
        return;
    }
    fs_.close(fd);
    fs_.unlink(unnamed);
}

HeldFolder::~HeldFolder()
{
    removeTreeQuietly(fs_, path_);
    if (lock_ >= 0)
        fs_.close(lock_);
}

bool HeldFolder::removeIfLeftOver(const QString& folder, FileSystem& fs,
                                  const std::function<void(const QString&)>& beforeRemoving)
{
    // A link is never followed: removing would empty the folder it points at.
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    int fd = -1;
    if (fs.kind(folder, kind) != 0 || kind != FileSystem::Kind::Directory || fs.open(folder + marker, O_RDWR, fd) != 0)
        return false;
    const bool free = fs.flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free) {
        if (beforeRemoving)
            beforeRemoving(folder);
        removeTreeQuietly(fs, folder);
    }
    fs.close(fd);
    return free;
}

void HeldFolder::removeLeftOvers(const QString& parent, const QString& prefix, FileSystem& fs)
{
    QStringList names;
    fs.list(parent, names);
    for (const QString& name : names)
        if (name.startsWith(prefix))
            removeIfLeftOver(parent + QLatin1Char('/') + name, fs);
}

} // namespace vido
