#include "platform/fs/FileSystem.h"

#include "base/ParallelRows.h"
#include "base/SystemErrorText.h"
#include "platform/fs/HugePages.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace vido {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

int result(int returned) { return returned < 0 ? errno : 0; }

// Reads [0, size) of a large file in parts side by side, so filling fresh
// memory is shared among the pool's threads. True when every byte was read.
bool readSideBySide(int fd, char* bytes, qint64 size, int& error)
{
    constexpr qint64 partBytes = qint64(1) << 22;
    const auto parts = static_cast<int>((size + partBytes - 1) / partBytes);
    std::atomic<int> failed = 0;
    std::atomic<bool> ended = false;
    parallelRows(parts, [&](int begin, int end) {
        const qint64 stop = std::min(size, end * partBytes);
        for (qint64 offset = begin * partBytes; offset < stop;) {
            const ssize_t got = ::pread(fd, bytes + offset, static_cast<size_t>(stop - offset), offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = errno;
            if (got == 0)
                ended = true;
            if (got <= 0)
                return;
            offset += got;
        }
    }, 1);
    error = failed;
    return !error && !ended;
}

// Retries a call while it is interrupted.
template <class F> int retrying(F&& call)
{
    int returned;
    do
        returned = call();
    while (returned < 0 && errno == EINTR);
    return result(returned);
}

int copyInto(int in, int out, bool clone)
{
    if (clone)
        return result(::ioctl(out, FICLONE, in));
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0)
            return 0;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        // No in-kernel copy between these file systems: copy through a buffer.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno;
            if (got == 0)
                return 0;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    return errno;
                done += put;
            }
        }
    }
}

class LinuxFileSystem final : public FileSystem {
public:
    int open(const QString& path, int flags, int& fd, int mode) override
    {
        const QByteArray name = native(path);
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
        return fd < 0 ? errno : 0;
    }

    int close(int fd) override { return result(::close(fd)); }

    int write(int fd, const QByteArray& bytes) override
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
        return 0;
    }

    int openRegularFile(const QString& path, qint64 maxBytes, int& fd, qint64& size) override
    {
        // Without O_NONBLOCK opening a FIFO waits for a writer that never comes.
        if (const int error = open(path, O_RDONLY | O_NONBLOCK, fd, 0))
            return error;
        struct stat info {};
        int error = result(::fstat(fd, &info));
        if (!error && S_ISDIR(info.st_mode))
            error = EISDIR;
        else if (!error && !S_ISREG(info.st_mode))
            error = notRegularFile;
        else if (!error && info.st_size > maxBytes)
            error = EFBIG;
        if (!error)
            error = result(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK));
        if (error) {
            ::close(fd);
            fd = -1;
            return error;
        }
        size = static_cast<qint64>(info.st_size);
        return 0;
    }

    int readFile(const QString& path, qint64 maxBytes, QByteArray& bytes) override
    {
        int fd = -1;
        qint64 fileSize = 0;
        bytes.clear();
        if (const int error = openRegularFile(path, maxBytes, fd, fileSize))
            return error;
        int error = 0;
        // Read straight into the bytes, with room behind them for the padding
        // that SIMD JSON readers read past the end, so they need no copy.
        constexpr qsizetype padding = 64;
        bytes.reserve(static_cast<qsizetype>(fileSize) + padding);
        qsizetype size = 0;
        constexpr qint64 sideBySideBytes = qint64(1) << 23;
        if (fileSize >= sideBySideBytes) {
            preferHugePages(bytes.data(), static_cast<size_t>(fileSize));
            bytes.resize(static_cast<qsizetype>(fileSize));
            // A file that shrank meanwhile is read again in turn.
            if (readSideBySide(fd, bytes.data(), fileSize, error))
                size = bytes.size();
            if (!error && ::lseek(fd, size, SEEK_SET) < 0)
                error = errno;
        }
        char probe[1 << 12];
        while (!error) {
            const qsizetype room = bytes.capacity() - padding - size;
            if (room > 0)
                bytes.resize(size + room); // within the capacity: nothing moves
            // Full as the file's size said: a small read tells the end from a file that grew.
            const ssize_t got = room > 0 ? ::read(fd, bytes.data() + size, static_cast<size_t>(room))
                                         : ::read(fd, probe, sizeof probe);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                error = errno;
            else if (size + got > maxBytes)
                error = EFBIG;
            if (error || got == 0)
                break;
            if (room > 0) {
                size += got;
                continue;
            }
            bytes.resize(size);
            bytes.append(probe, got);
            size = bytes.size();
            bytes.reserve(std::min<qint64>(size * 2, maxBytes) + padding);
        }
        bytes.resize(error ? 0 : size);
        ::close(fd);
        return error;
    }

    int readAt(int fd, qint64 offset, qint64 length, QByteArray& bytes) override
    {
        bytes.resize(static_cast<qsizetype>(length));
        qint64 done = 0;
        while (done < length) {
            const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<size_t>(length - done), offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                bytes.clear();
                return errno;
            }
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(static_cast<qsizetype>(done));
        return 0;
    }

    int writeAt(int fd, qint64 offset, const QByteArray& bytes) override
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), offset + done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
        return 0;
    }

    int truncate(int fd, qint64 length) override { return retrying([&] { return ::ftruncate(fd, length); }); }

    int size(int fd, qint64& size) override
    {
        struct stat info {};
        if (::fstat(fd, &info) < 0)
            return errno;
        size = static_cast<qint64>(info.st_size);
        return 0;
    }

    int flock(int fd, int operation) override { return retrying([&] { return ::flock(fd, operation); }); }

    int fsync(int fd) override { return retrying([&] { return ::fsync(fd); }); }
    int startWriteback(int fd, qint64 offset, qint64 length) override
    {
        return retrying([&] { return ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE); });
    }

    int fileSystemMagic(const QString& path, long& magic) override
    {
        struct statfs info {};
        const QByteArray name = native(path);
        if (::statfs(name.constData(), &info) < 0)
            return errno;
        magic = static_cast<long>(info.f_type);
        return 0;
    }

    int rename(const QString& from, const QString& to, RenameMode mode) override
    {
        const unsigned flags = mode == RenameMode::NoReplace ? RENAME_NOREPLACE
            : mode == RenameMode::Exchange                   ? RENAME_EXCHANGE
                                                             : 0u;
        const QByteArray a = native(from);
        const QByteArray b = native(to);
        return result(::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), flags));
    }

    int cloneFile(const QString& from, const QString& to) override { return copy(from, to, true); }
    int copyFile(const QString& from, const QString& to) override { return copy(from, to, false); }

    int copyLink(const QString& from, const QString& to) override
    {
        const QByteArray a = native(from);
        const QByteArray b = native(to);
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(a.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return errno;
        if (length == target.size())
            return ENAMETOOLONG;
        target.truncate(length);
        return result(::symlink(target.constData(), b.constData()));
    }

    int copyTimes(const QString& from, const QString& to) override
    {
        struct stat info {};
        const QByteArray a = native(from);
        const QByteArray b = native(to);
        if (::lstat(a.constData(), &info) < 0)
            return errno;
        const timespec times[2] = {info.st_atim, info.st_mtim};
        return result(::utimensat(AT_FDCWD, b.constData(), times, AT_SYMLINK_NOFOLLOW));
    }

    int link(const QString& from, const QString& to) override
    {
        const QByteArray a = native(from);
        const QByteArray b = native(to);
        return result(::link(a.constData(), b.constData()));
    }

    int unlink(const QString& path) override
    {
        const QByteArray name = native(path);
        return result(::unlink(name.constData()));
    }

    int rmdir(const QString& path) override
    {
        const QByteArray name = native(path);
        return result(::rmdir(name.constData()));
    }

    int mkdir(const QString& path, int mode) override
    {
        const QByteArray name = native(path);
        return result(::mkdir(name.constData(), static_cast<mode_t>(mode)));
    }

    int list(const QString& path, QStringList& names) override
    {
        const QByteArray name = native(path);
        DIR* dir = ::opendir(name.constData());
        if (!dir)
            return errno;
        names.clear();
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const char* n = entry->d_name;
            if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0)
                names.append(QFile::decodeName(n));
            errno = 0;
        }
        const int error = errno;
        ::closedir(dir);
        return error;
    }

    int kind(const QString& path, Kind& kind) override
    {
        struct stat info {};
        const QByteArray name = native(path);
        if (::lstat(name.constData(), &info) < 0) {
            kind = Kind::Missing;
            return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        }
        kind = S_ISREG(info.st_mode) ? Kind::File
            : S_ISDIR(info.st_mode)  ? Kind::Directory
            : S_ISLNK(info.st_mode)  ? Kind::Link
                                     : Kind::Other;
        return 0;
    }

    int fileStatus(const QString& path, Status& status) override
    {
        struct statx info {};
        if (::statx(AT_FDCWD, native(path).constData(), 0, STATX_SIZE | STATX_MTIME, &info) < 0)
            return errno;
        status = {};
        if (info.stx_mask & STATX_SIZE)
            status.size = static_cast<qint64>(info.stx_size);
        if (info.stx_mask & STATX_MTIME) {
            status.modifiedSeconds = info.stx_mtime.tv_sec;
            status.modifiedNanoseconds = static_cast<int>(info.stx_mtime.tv_nsec);
        }
        return 0;
    }

    int realPath(const QString& path, QString& resolved) override
    {
        const QByteArray name = native(path);
        char buffer[PATH_MAX];
        if (!::realpath(name.constData(), buffer))
            return errno;
        resolved = QFile::decodeName(buffer);
        return 0;
    }

private:
    int copy(const QString& from, const QString& to, bool clone)
    {
        int in = -1;
        if (const int error = open(from, O_RDONLY, in, 0))
            return error;
        struct stat info {};
        if (::fstat(in, &info) < 0) {
            const int error = errno;
            ::close(in);
            return error;
        }
        int out = -1;
        if (const int error = open(to, O_WRONLY | O_CREAT | O_EXCL, out, info.st_mode & 07777)) {
            ::close(in);
            return error;
        }
        int error = copyInto(in, out, clone);
        if (::close(out) < 0 && !error)
            error = errno;
        ::close(in);
        if (error)
            unlink(to); // never leave a partial copy behind
        return error;
    }
};

} // namespace

FileSystem& FileSystem::real()
{
    static LinuxFileSystem fileSystem;
    return fileSystem;
}

} // namespace vido
