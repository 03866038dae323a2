#pragma once

#include "platform/fs/FileSystem.h"

#include <QString>

namespace vido::ExportCapacity {

// How many exports may run at once on a processor of that brand: 2 only
// for the exact names of the few processors that encode two at full speed.
int limit(const QString& brand);
// The limit of the first "model name" in the text of /proc/cpuinfo; 1 without one.
int fromCpuInfo(const QByteArray& info);
// This machine's limit; 1 when /proc/cpuinfo cannot be read.
int current(FileSystem& fs = FileSystem::real());

} // namespace vido::ExportCapacity
