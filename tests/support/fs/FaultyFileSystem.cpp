#include "support/fs/FaultyFileSystem.h"

namespace vido::test {

int FaultyFileSystem::enter(const char* name, const QString& detail)
{
    const int call = ++count_;
    const QString entry = QString::fromLatin1(name) + QLatin1Char(' ') + detail;
    log_.append(entry);
    if (onCall_)
        onCall_(entry);
    // After the stop nothing reaches the disk any more, as after a crash.
    if (stopAt_ > 0 && call >= stopAt_)
        throw Stopped();
    if (call == failAt_)
        return failError_;
    if (failName_ == QLatin1String(name))
        return failNameError_;
    if (!failFolder_.isEmpty() && detail.startsWith(failFolder_))
        return failFolderError_;
    return 0;
}

#define VIDO_FORWARD(name, detail, ...)                                                                          \
    if (const int injected = enter(name, detail))                                                              \
        return injected;                                                                                       \
    return real_.__VA_ARGS__;

int FaultyFileSystem::open(const QString& path, int flags, int& fd, int mode)
{
    VIDO_FORWARD("open", path, open(path, flags, fd, mode))
}
int FaultyFileSystem::close(int fd) { VIDO_FORWARD("close", QString::number(fd), close(fd)) }
int FaultyFileSystem::write(int fd, const QByteArray& bytes) { VIDO_FORWARD("write", QString::number(fd), write(fd, bytes)) }
int FaultyFileSystem::openRegularFile(const QString& path, qint64 maxBytes, int& fd, qint64& size)
{
    VIDO_FORWARD("open", path, openRegularFile(path, maxBytes, fd, size))
}
int FaultyFileSystem::readFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    VIDO_FORWARD("readFile", path, readFile(path, maxBytes, bytes))
}
int FaultyFileSystem::readAt(int fd, qint64 offset, qint64 length, QByteArray& bytes)
{
    VIDO_FORWARD("readAt", QStringLiteral("%1 %2").arg(fd).arg(offset), readAt(fd, offset, length, bytes))
}
int FaultyFileSystem::writeAt(int fd, qint64 offset, const QByteArray& bytes)
{
    VIDO_FORWARD("writeAt", QStringLiteral("%1 %2").arg(fd).arg(offset), writeAt(fd, offset, bytes))
}
int FaultyFileSystem::truncate(int fd, qint64 length)
{
    VIDO_FORWARD("truncate", QStringLiteral("%1 %2").arg(fd).arg(length), truncate(fd, length))
}
int FaultyFileSystem::size(int fd, qint64& size) { VIDO_FORWARD("size", QString::number(fd), size(fd, size)) }
int FaultyFileSystem::flock(int fd, int operation) { VIDO_FORWARD("flock", QString::number(operation), flock(fd, operation)) }
int FaultyFileSystem::fsync(int fd) { VIDO_FORWARD("fsync", QString::number(fd), fsync(fd)) }
int FaultyFileSystem::startWriteback(int fd, qint64 offset, qint64 length)
{
    VIDO_FORWARD("writeback", QStringLiteral("%1 %2 %3").arg(fd).arg(offset).arg(length),
                 startWriteback(fd, offset, length))
}
int FaultyFileSystem::fileSystemMagic(const QString& path, long& magic)
{
    if (const int injected = enter("statfs", path))
        return injected;
    if (magic_) {
        magic = *magic_;
        return 0;
    }
    return real_.fileSystemMagic(path, magic);
}
int FaultyFileSystem::rename(const QString& from, const QString& to, RenameMode mode)
{
    const char* name = mode == RenameMode::Exchange ? "exchange" : mode == RenameMode::NoReplace ? "renameNoReplace" : "rename";
    VIDO_FORWARD(name, from + QStringLiteral(" -> ") + to, rename(from, to, mode))
}
int FaultyFileSystem::cloneFile(const QString& from, const QString& to)
{
    VIDO_FORWARD("clone", from + QStringLiteral(" -> ") + to, cloneFile(from, to))
}
int FaultyFileSystem::copyFile(const QString& from, const QString& to)
{
    VIDO_FORWARD("copy", from + QStringLiteral(" -> ") + to, copyFile(from, to))
}
int FaultyFileSystem::copyLink(const QString& from, const QString& to)
{
    VIDO_FORWARD("copyLink", from + QStringLiteral(" -> ") + to, copyLink(from, to))
}
int FaultyFileSystem::copyTimes(const QString& from, const QString& to)
{
    VIDO_FORWARD("copyTimes", from + QStringLiteral(" -> ") + to, copyTimes(from, to))
}
int FaultyFileSystem::link(const QString& from, const QString& to)
{
    VIDO_FORWARD("link", from + QStringLiteral(" -> ") + to, link(from, to))
}
int FaultyFileSystem::unlink(const QString& path) { VIDO_FORWARD("unlink", path, unlink(path)) }
int FaultyFileSystem::rmdir(const QString& path) { VIDO_FORWARD("rmdir", path, rmdir(path)) }
int FaultyFileSystem::mkdir(const QString& path, int mode) { VIDO_FORWARD("mkdir", path, mkdir(path, mode)) }
int FaultyFileSystem::list(const QString& path, QStringList& names) { VIDO_FORWARD("list", path, list(path, names)) }
int FaultyFileSystem::kind(const QString& path, Kind& kind) { VIDO_FORWARD("kind", path, kind(path, kind)) }
int FaultyFileSystem::fileStatus(const QString& path, Status& status)
{
    VIDO_FORWARD("fileStatus", path, fileStatus(path, status))
}

int FaultyFileSystem::realPath(const QString& path, QString& resolved)
{
    VIDO_FORWARD("realPath", path, realPath(path, resolved))
}

#undef VIDO_FORWARD

} // namespace vido::test
