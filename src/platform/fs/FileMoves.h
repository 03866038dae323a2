#pragma once

#include "platform/fs/FileSystem.h"

namespace vido {

// Moves `from` to `to` only when nothing is at `to` (rename without
// replacing; link and unlink where the file system refuses that flag).
// Returns 0 or the errno of the failing call.
int moveWithoutReplacing(FileSystem& fs, const QString& from, const QString& to);

// Removes the files in `folder`, then the folder; errors are ignored.
void removeFolderQuietly(FileSystem& fs, const QString& folder);
// Removes the folder with everything in it, sub-folders included; errors are
// ignored.
void removeTreeQuietly(FileSystem& fs, const QString& folder);

} // namespace vido
