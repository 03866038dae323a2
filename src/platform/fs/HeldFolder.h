#pragma once

#include "platform/fs/FileSystem.h"

#include <QString>
#include <functional>

namespace vido {

// A folder of this process's own, made under a fresh name in `parent` and
// locked (flock on a marker file inside it) for as long as the object lives.
// The lock ends with the process however it ends, so folders left by a crash
// or a kill can be told from folders still in use and removed. Where the file
// system has no locks, or the marker cannot be made, the folder is not
// marked and never counts as left over.
class HeldFolder {
public:
    // `parent`/`prefix` followed by a new upper-case UUID; the parent is not
    // made. Throws FileSystemError for the new folder.
    HeldFolder(const QString& parent, const QString& prefix, FileSystem& fs = FileSystem::real());
    // Removes the folder with everything in it, ignoring errors, then lets
    // the lock go.
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    const QString& path() const { return path_; }

    // Removes `folder` with everything in it when it is marked as held and
    // no one holds it any more; `beforeRemoving` reads it first, under the
    // lock.
    // Returns whether it was removed.
    static bool removeIfLeftOver(const QString& folder, FileSystem& fs = FileSystem::real(),
                                 const std::function<void(const QString&)>& beforeRemoving = {});
    // The same for every folder named `prefix`… in `parent`.
    static void removeLeftOvers(const QString& parent, const QString& prefix, FileSystem& fs = FileSystem::real());

private:
    FileSystem& fs_;
    QString path_;
    int lock_ = -1;
};

} // namespace vido
