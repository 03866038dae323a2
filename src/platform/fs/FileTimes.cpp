#include "platform/fs/FileTimes.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace vido {

int creationTime(const QString& path, int64_t& nanoseconds)
{
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &info) < 0)
        return errno;
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    nanoseconds = int64_t(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec;
    return 0;
}

} // namespace vido
