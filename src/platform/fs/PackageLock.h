#pragma once

#include "platform/fs/FileSystem.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace vido::ProjectMetadata {

enum class LockMode { Shared, Exclusive };

// Runs `body(locked)` while holding the package lock: a per-path lock inside
// the process (keyed by the real path) and, where the file system supports
// it, flock on the package folder across processes; `locked` tells whether
// the flock is held. On file systems without dependable advisory locks (FAT,
// exFAT, network and FUSE file systems) the body runs with `locked` false.
// Throws FileSystemError when the folder cannot be opened or locked; the
// body's own errors pass through.
void withPackageLockImpl(const QString& package, LockMode mode, const std::function<void(bool locked)>& body,
                         FileSystem& fs);

template <class Body>
auto withPackageLock(const QString& package, LockMode mode, Body&& body, FileSystem& fs = FileSystem::real())
    -> std::invoke_result_t<Body, bool>
{
    using Result = std::invoke_result_t<Body, bool>;
    if constexpr (std::is_void_v<Result>) {
        withPackageLockImpl(package, mode, body, fs);
    } else {
        std::optional<Result> result;
        withPackageLockImpl(package, mode, [&](bool locked) { result.emplace(body(locked)); }, fs);
        return std::move(*result);
    }
}

// The folder the package's metadata is read from: ".metadata" if anything is
// there, else ".metadata-old" if anything is there, else the package itself
// (the layout of older packages).
QString metadataDirectory(const QString& package, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
