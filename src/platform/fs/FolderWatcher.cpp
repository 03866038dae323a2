#include "platform/fs/FolderWatcher.h"

#include <QFile>
#include <QSocketNotifier>
#include <array>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vido {

std::optional<FolderIdentity> FolderIdentity::of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FolderIdentity{quint64(info.st_dev), quint64(info.st_ino)};
}

FolderWatcher::FolderWatcher(const QString& folder, QObject* parent)
    : QObject(parent)
{
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    constexpr uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY
        | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    watch_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), mask);
    if (watch_ < 0)
        return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

FolderWatcher::~FolderWatcher()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FolderWatcher::readEvents()
{
    alignas(inotify_event) std::array<char, 16384> buffer;
    bool any = false;
    for (;;) {
        const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // The folder went away: its watch is gone with it.
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                watch_ = -1;
            any = true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (watch_ < 0 && notifier_)
        notifier_->setEnabled(false);
    if (any)
        emit changed();
}

} // namespace vido

#include "moc_FolderWatcher.cpp"
