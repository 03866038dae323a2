#pragma once

#include <QString>

#include <cstdint>

namespace vido {

// When the entry at `path` was made, in nanoseconds since the epoch: its
// birth time where the file system keeps one, else its last modification.
// A final symbolic link is not followed. Returns 0 or the errno.
int creationTime(const QString& path, int64_t& nanoseconds);

} // namespace vido
