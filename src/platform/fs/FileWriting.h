#pragma once

#include "platform/fs/FileSystem.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <string_view>

namespace vido::ProjectMetadata {

// Creates the folder and any missing parents with `mode`; a folder already
// there is no error. Throws FileSystemError.
void makeFolders(const QString& path, FileSystem& fs = FileSystem::real(), int mode = 0755);
// Writes the bytes to a new file beside `path`, flushes it and renames it
// over `path`, so readers see the old file or the whole new one. Throws
// FileSystemError; the temporary file is removed on failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes, FileSystem& fs = FileSystem::real());

// Writes the bytes to a new file, without any flush: for files inside a
// folder that is synced and published whole. Never replaces a file. Throws
// FileSystemError.
void writeNewFile(const QString& path, const QByteArray& bytes, FileSystem& fs = FileSystem::real());
// The same, the file filled by `fill`, which hands its pieces in order to
// the function it is given (from one thread at a time, any thread).
void writeNewFile(const QString& path, const std::function<void(const std::function<void(std::string_view)>& write)>& fill,
                  FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
