#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vido {

// Every file-system call that must be atomic, durable or locked goes through
// this interface, so tests can fail or stop any single call. Each call returns
// 0 or the errno of the failure; nothing here throws.
class FileSystem {
public:
    enum class Kind { Missing, File, Directory, Link, Other };
    // Flags of rename(): plain, never replace, or swap the two entries.
    enum class RenameMode { Replace, NoReplace, Exchange };
    // A file's size and last modification; the time is missing where the
    // file system keeps none.
    struct Status {
        qint64 size = 0;
        std::optional<qint64> modifiedSeconds;
        int modifiedNanoseconds = 0;
    };

    virtual ~FileSystem() = default;

    // The real file system of this machine.
    static FileSystem& real();

    virtual int open(const QString& path, int flags, int& fd, int mode = 0644) = 0;
    virtual int close(int fd) = 0;
    virtual int write(int fd, const QByteArray& bytes) = 0; // all of it
    // Every reader of a file from outside opens it here: only a regular file
    // of at most `maxBytes`. A FIFO, device or socket is refused without
    // waiting for a writer (notRegularFile), a folder with EISDIR, a longer
    // file with EFBIG before anything is read. `size` is the file's size.
    virtual int openRegularFile(const QString& path, qint64 maxBytes, int& fd, qint64& size) = 0;
    // The whole of such a file; one that grows past `maxBytes` while it is
    // read fails with EFBIG too.
    virtual int readFile(const QString& path, qint64 maxBytes, QByteArray& bytes) = 0;
    // Up to `length` bytes from `offset`; fewer only at the end of the file.
    virtual int readAt(int fd, qint64 offset, qint64 length, QByteArray& bytes) = 0;
    // All of the bytes, from `offset`.
    virtual int writeAt(int fd, qint64 offset, const QByteArray& bytes) = 0;
    virtual int truncate(int fd, qint64 length) = 0;
    virtual int size(int fd, qint64& size) = 0;
    virtual int flock(int fd, int operation) = 0;
    virtual int fsync(int fd) = 0;
    // Starts writing [offset, offset + length) to the disk without waiting
    // for it, so a later fsync finds less to do.
    virtual int startWriteback(int fd, qint64 offset, qint64 length) = 0;
    virtual int fileSystemMagic(const QString& path, long& magic) = 0; // statfs f_type
    virtual int rename(const QString& from, const QString& to, RenameMode mode) = 0;
    // A copy-on-write clone into a new file (FICLONE); fails where unsupported.
    virtual int cloneFile(const QString& from, const QString& to) = 0;
    // A plain copy of the bytes into a new file; never replaces `to`.
    virtual int copyFile(const QString& from, const QString& to) = 0;
    // A symbolic link at `to` with the target of the link `from`; never replaces `to`.
    virtual int copyLink(const QString& from, const QString& to) = 0;
    // Gives `to` the access and modification times of `from`; a link gets
    // the times of the link itself.
    virtual int copyTimes(const QString& from, const QString& to) = 0;
    // A second name for the same file (link(2)); never replaces `to`.
    virtual int link(const QString& from, const QString& to) = 0;
    virtual int unlink(const QString& path) = 0;
    virtual int rmdir(const QString& path) = 0;
    virtual int mkdir(const QString& path, int mode = 0755) = 0;
    // Names in a folder, hidden ones included, without "." and "..".
    virtual int list(const QString& path, QStringList& names) = 0;
    // Without following a final symbolic link.
    virtual int kind(const QString& path, Kind& kind) = 0;
    // From one statx, following symbolic links.
    virtual int fileStatus(const QString& path, Status& status) = 0;
    // Symbolic links resolved; the path must exist.
    virtual int realPath(const QString& path, QString& resolved) = 0;
};

} // namespace vido
