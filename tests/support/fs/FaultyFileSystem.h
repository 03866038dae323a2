#pragma once

#include "platform/fs/FileSystem.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vido::test {

// Thrown at the call where a test "crashes" the process and at every call after it.
struct Stopped : std::runtime_error {
    Stopped()
        : std::runtime_error("stopped")
    {
    }
};

// Passes every call to the real file system and logs it ("fsync 7", "open /a/b";
// renames log as "rename", "renameNoReplace" or "exchange"), but
// can fail one call with an errno, stop at one call, fail every call of one
// kind, or report another file-system type.
class FaultyFileSystem final : public FileSystem {
public:
    int calls() const { return count_; }
    const QStringList& log() const { return log_; }
    void clearLog() { log_.clear(); }

    void failAt(int call, int error) { failAt_ = call, failError_ = error; }
    void stopAt(int call) { stopAt_ = call; }
    void failEvery(const QString& name, int error) { failName_ = name, failNameError_ = error; }
    // Fails every call naming a path inside `folder`, as a full disk does.
    void failInside(const QString& folder, int error) { failFolder_ = folder + QLatin1Char('/'), failFolderError_ = error; }
    void pretendMagic(long magic) { magic_ = magic; }
    // Runs on the calling thread before each call, with its log entry.
    void onCall(std::function<void(const QString& entry)> hook) { onCall_ = std::move(hook); }

    int open(const QString& path, int flags, int& fd, int mode) override;
    int close(int fd) override;
    int write(int fd, const QByteArray& bytes) override;
    int openRegularFile(const QString& path, qint64 maxBytes, int& fd, qint64& size) override;
    int readFile(const QString& path, qint64 maxBytes, QByteArray& bytes) override;
    int readAt(int fd, qint64 offset, qint64 length, QByteArray& bytes) override;
    int writeAt(int fd, qint64 offset, const QByteArray& bytes) override;
    int truncate(int fd, qint64 length) override;
    int size(int fd, qint64& size) override;
    int flock(int fd, int operation) override;
    int fsync(int fd) override;
    int startWriteback(int fd, qint64 offset, qint64 length) override;
    int fileSystemMagic(const QString& path, long& magic) override;
    int rename(const QString& from, const QString& to, RenameMode mode) override;
    int cloneFile(const QString& from, const QString& to) override;
    int copyFile(const QString& from, const QString& to) override;
    int copyLink(const QString& from, const QString& to) override;
    int copyTimes(const QString& from, const QString& to) override;
    int link(const QString& from, const QString& to) override;
    int unlink(const QString& path) override;
    int rmdir(const QString& path) override;
    int mkdir(const QString& path, int mode) override;
    int list(const QString& path, QStringList& names) override;
    int kind(const QString& path, Kind& kind) override;
    int fileStatus(const QString& path, Status& status) override;
    int realPath(const QString& path, QString& resolved) override;

private:
    // Logs the call; answers an injected errno, or 0 to go on to the real call.
    int enter(const char* name, const QString& detail);

    FileSystem& real_ = FileSystem::real();
    int count_ = 0;
    QStringList log_;
    int failAt_ = -1;
    int failError_ = 0;
    int stopAt_ = -1;
    QString failName_;
    int failNameError_ = 0;
    QString failFolder_;
    int failFolderError_ = 0;
    std::optional<long> magic_;
    std::function<void(const QString&)> onCall_;
};

} // namespace vido::test
