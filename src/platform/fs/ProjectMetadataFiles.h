#pragma once

#include "platform/fs/FileSystem.h"

#include <QString>

namespace vido::ProjectMetadata {

// Flushes a file or a folder to stable storage. A folder sync that the file
// system does not support is no error. Throws FileSystemError.
void fullSync(const QString& path, bool isDirectory, FileSystem& fs = FileSystem::real());
// fullSync of every entry below `folder` (hidden ones included), then of the folder.
void syncTree(const QString& folder, FileSystem& fs = FileSystem::real());
// A copy-on-write clone where the file system can, else a copy; folders are
// copied entry by entry, symbolic links as links, and everything keeps its
// modification time. Never replaces an existing destination.
void cloneOrCopy(const QString& source, const QString& destination, FileSystem& fs = FileSystem::real());
// For files of a published metadata folder, which are never written in place
// (a save builds a new folder and replaces the old one whole): a clone where
// the file system can, else a hard link, else a copy. Either way no data is
// copied where it need not be. Never replaces an existing destination.
void shareOrCopy(const QString& source, const QString& destination, FileSystem& fs = FileSystem::real());
// rename(2): replaces a file or an empty folder at `destination`.
void renameItem(const QString& source, const QString& destination, FileSystem& fs = FileSystem::real());
// The file system's type name ("ext4", "tmpfs", "msdos", "nfs", …), empty when unknown.
QString fileSystemType(const QString& path, FileSystem& fs = FileSystem::real());

// Whether anything (file, folder, link) is at the path.
bool itemExists(const QString& path, FileSystem& fs = FileSystem::real());
// Removes a file or a whole folder; nothing there is no error.
void removeItem(const QString& path, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
