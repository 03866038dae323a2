#include "editor/inspectors/types/CropPreset.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido {

QList<CropPreset> allCropPresets()
{
    return {CropPreset::free, CropPreset::wide, CropPreset::classic,
            CropPreset::square, CropPreset::vertical, CropPreset::original};
}

QString cropPresetRawValue(CropPreset preset)
{
    switch (preset) {
    case CropPreset::free: return QStringLiteral("Frei");
    case CropPreset::wide: return QStringLiteral("16:9");
    case CropPreset::classic: return QStringLiteral("4:3");
    case CropPreset::square: return QStringLiteral("1:1");
    case CropPreset::vertical: return QStringLiteral("9:16");
    case CropPreset::original: return QStringLiteral("Original");
    }
    return {};
}

std::optional<CropPreset> cropPresetFromRawValue(const QString& raw)
{
    for (const CropPreset preset : allCropPresets())
        if (cropPresetRawValue(preset) == raw)
            return preset;
    return std::nullopt;
}

QString cropPresetTitle(CropPreset preset)
{
    switch (preset) {
    case CropPreset::free: return QCoreApplication::translate("CropPreset", "Frei");
    case CropPreset::original: return QCoreApplication::translate("CropPreset", "Original");
    default: return cropPresetRawValue(preset);
    }
}

std::optional<double> cropAspectRatio(CropPreset preset, QSizeF videoSize)
{
    double ratio = 0;
    switch (preset) {
    case CropPreset::free: return std::nullopt;
    case CropPreset::wide: ratio = 16.0 / 9.0; break;
    case CropPreset::classic: ratio = 4.0 / 3.0; break;
    case CropPreset::square: ratio = 1; break;
    case CropPreset::vertical: ratio = 9.0 / 16.0; break;
    case CropPreset::original: ratio = videoSize.width() / std::max(videoSize.height(), 1.0); break;
    }
    if (!std::isfinite(ratio) || ratio <= 0)
        return std::nullopt;
    return ratio;
}

} // namespace vido
