#pragma once

#include <QString>
#include <optional>

namespace vido {

// What tells one version of a file from the next where modification times
// are coarse (FAT, SMB): a file put in place by a rename is another inode,
// and every write moves the status change time. The size tells a rewrite
// within one coarse tick.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 size = 0;
    // Nanoseconds since the epoch; none where the file system keeps none.
    std::optional<qint64> changed{};

    bool operator==(const FileIdentity&) const = default;

    // None when nothing is at `path` (links followed).
    static std::optional<FileIdentity> of(const QString& path);
};

} // namespace vido
