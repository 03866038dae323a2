#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QSocketNotifier;

namespace vido {

// Where a folder lives on disk: it is the same folder while both stay equal,
// whatever its path.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FolderIdentity&) const = default;

    // None when nothing is at `path` (links followed).
    static std::optional<FolderIdentity> of(const QString& path);
};

// Reports changes of the files directly in one folder through inotify: files
// made, removed, renamed, and rewritten in place (closed after writing,
// modified). A queue overflow reports one change. When the folder itself is
// removed or moved, `watching()` turns false; make a new watcher for it.
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(const QString& folder, QObject* parent = nullptr);
    ~FolderWatcher() override;

    bool watching() const { return watch_ >= 0; }

signals:
    void changed();

private:
    void readEvents();

    int fd_ = -1;
    int watch_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vido
