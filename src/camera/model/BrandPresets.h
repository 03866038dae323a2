#pragma once

#include "camera/types/BrandPreset.h"
#include "platform/fs/FileSystem.h"

#include <QList>
#include <QString>

namespace vido::BrandPresets {

// "brand-presets.json" in the application's data folder. Throws Error when
// that folder cannot be determined.
QString fileLocation();
// Far above what hundreds of presets take.
inline constexpr qint64 fileLimit = qint64(16) << 20;

// The stored presets; none when the file does not exist. An unreadable or
// invalid file throws its error and is left as it is.
QList<BrandPreset> load(FileSystem& fs = FileSystem::real());
// Replaces the file at once (compact JSON), making its folder when missing;
// on failure the previous file stays whole. Throws Error.
void save(const QList<BrandPreset>& presets, FileSystem& fs = FileSystem::real());

} // namespace vido::BrandPresets
