#pragma once

#include <QList>

namespace vido {

// The aspect presets of the crop placement, in this order.
enum class CropPreset { free, wide, classic, square, vertical, original };

QList<CropPreset> allCropPresets();

} // namespace vido
