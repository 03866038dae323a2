#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vido {

// The aspect presets of the crop placement, in this order.
enum class CropPreset { free, wide, classic, square, vertical, original };

QList<CropPreset> allCropPresets();
// "Frei", "16:9", "4:3", "1:1", "9:16", "Original".
QString cropPresetRawValue(CropPreset preset);
// Exact match of the raw value.
std::optional<CropPreset> cropPresetFromRawValue(const QString& raw);
// The raw value, "Frei" and "Original" translated.
QString cropPresetTitle(CropPreset preset);
// Width ÷ height in pixels; none for free, and none where the video's size
// gives no finite positive ratio (such a preset constrains nothing).
std::optional<double> cropAspectRatio(CropPreset preset, QSizeF videoSize);

} // namespace vido
