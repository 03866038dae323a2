#include "platform/fs/FileIdentity.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vido {

std::optional<FileIdentity> FileIdentity::of(const QString& path)
{
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_SIZE | STATX_CTIME, &info) != 0)
        return std::nullopt;
    FileIdentity identity{.device = makedev(info.stx_dev_major, info.stx_dev_minor), .inode = info.stx_ino,
                          .size = info.stx_size};
    if (info.stx_mask & STATX_CTIME)
        identity.changed = qint64(info.stx_ctime.tv_sec) * 1000000000 + info.stx_ctime.tv_nsec;
    return identity;
}

} // namespace vido
