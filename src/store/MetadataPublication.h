#pragma once

#include "platform/fs/FileSystem.h"

#include <QString>
#include <functional>

namespace vido::ProjectMetadata {

enum class Publication { Prepared, MovedOld, Published };

// Builds a new metadata folder through `writer(staging, current)` and puts it
// in place of ".metadata" so that a crash at any moment leaves the previous
// or the new folder readable, never a mixture. Repairs what an interrupted
// earlier publication left behind first. With the package lock held the two
// folders are exchanged in one step; otherwise (or where exchange is not
// supported) the old folder is moved aside before the new one moves in.
void publish(const QString& package, bool locked,
             const std::function<void(const QString& staging, const QString& current)>& writer,
             const std::function<void(Publication)>& observer = {}, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
