#include "platform/fs/ProjectMetadataFiles.h"

#include "platform/fs/FileSystemError.h"

#include <cerrno>
#include <fcntl.h>

namespace vido::ProjectMetadata {

namespace {

bool isUnsupported(int code)
{
    return code == EINVAL || code == ENOTTY || code == ENOTSUP || code == ENOLCK || code == ENOSYS;
}

QString child(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

FileSystem::Kind kindOf(const QString& path, FileSystem& fs)
{
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    throwIfFailed(fs.kind(path, kind), "lstat", path);
    return kind;
}

// A clone, else (where allowed) a hard link, else a copy of one file.
void copyFileData(const QString& source, const QString& destination, bool mayLink, FileSystem& fs)
{
    const int cloned = fs.cloneFile(source, destination);
    if (cloned == 0)
        return;
    if (cloned == EEXIST)
        throw FileSystemError(cloned, QStringLiteral("clone"), destination);
    if (mayLink && fs.link(source, destination) == 0)
        return;
    throwIfFailed(fs.copyFile(source, destination), "copy", destination);
}

} // namespace

void fullSync(const QString& path, bool isDirectory, FileSystem& fs)
{
    int fd = -1;
    throwIfFailed(fs.open(path, isDirectory ? O_RDONLY | O_DIRECTORY : O_RDWR, fd), "open", path);
    const int error = fs.fsync(fd);
    fs.close(fd);
    if (error && !(isDirectory && isUnsupported(error)))
        throw FileSystemError(error, QStringLiteral("fsync"), path);
}

void syncTree(const QString& folder, FileSystem& fs)
{
    QStringList names;
    throwIfFailed(fs.list(folder, names), "opendir", folder);
    for (const QString& name : names) {
        const QString path = child(folder, name);
        if (kindOf(path, fs) == FileSystem::Kind::Directory)
            syncTree(path, fs);
        else
            fullSync(path, false, fs);
    }
    fullSync(folder, true, fs);
}

void cloneOrCopy(const QString& source, const QString& destination, FileSystem& fs)
{
    const FileSystem::Kind kind = kindOf(source, fs);
    if (kind == FileSystem::Kind::Directory) {
        throwIfFailed(fs.mkdir(destination), "mkdir", destination);
        QStringList names;
        throwIfFailed(fs.list(source, names), "opendir", source);
        for (const QString& name : names)
            cloneOrCopy(child(source, name), child(destination, name), fs);
    } else if (kind == FileSystem::Kind::Link) {
        throwIfFailed(fs.copyLink(source, destination), "symlink", destination);
    } else {
        copyFileData(source, destination, false, fs);
    }
    // Last, so filling a folder does not change its time.
    throwIfFailed(fs.copyTimes(source, destination), "utimensat", destination);
}

void shareOrCopy(const QString& source, const QString& destination, FileSystem& fs)
{
    copyFileData(source, destination, true, fs);
}

void renameItem(const QString& source, const QString& destination, FileSystem& fs)
{
    throwIfFailed(fs.rename(source, destination, FileSystem::RenameMode::Replace), "rename", source);
}

QString fileSystemType(const QString& path, FileSystem& fs)
{
    long magic = 0;
    if (fs.fileSystemMagic(path, magic) != 0)
        return {};
    switch (static_cast<unsigned long>(magic) & 0xffffffffUL) {
    case 0xEF53: return QStringLiteral("ext4"); // ext2, ext3 and ext4 share it
    case 0x01021994: return QStringLiteral("tmpfs");
    case 0x9123683E: return QStringLiteral("btrfs");
    case 0x58465342: return QStringLiteral("xfs");
    case 0x794C7630: return QStringLiteral("overlay");
    case 0x4D44: return QStringLiteral("msdos"); // FAT and VFAT
    case 0x2011BAB0: return QStringLiteral("exfat");
    case 0x5346544E: return QStringLiteral("ntfs");
    case 0x6969: return QStringLiteral("nfs");
    case 0x517B: return QStringLiteral("smbfs");
    case 0xFF534D42: return QStringLiteral("cifs");
    case 0xFE534D42: return QStringLiteral("smb2");
    case 0x65735546: return QStringLiteral("fuse");
    case 0x6B414653: return QStringLiteral("afs");
    case 0x00C36400: return QStringLiteral("ceph");
    case 0x01161970: return QStringLiteral("gfs2");
    default: return QStringLiteral("0x%1").arg(static_cast<unsigned long>(magic) & 0xffffffffUL, 0, 16);
    }
}

bool itemExists(const QString& path, FileSystem& fs) { return kindOf(path, fs) != FileSystem::Kind::Missing; }

void removeItem(const QString& path, FileSystem& fs)
{
    const FileSystem::Kind kind = kindOf(path, fs);
    if (kind == FileSystem::Kind::Missing)
        return;
    if (kind != FileSystem::Kind::Directory) {
        throwIfFailed(fs.unlink(path), "unlink", path);
        return;
    }
    QStringList names;
    throwIfFailed(fs.list(path, names), "opendir", path);
    for (const QString& name : names)
        removeItem(child(path, name), fs);
    throwIfFailed(fs.rmdir(path), "rmdir", path);
}

} // namespace vido::ProjectMetadata
