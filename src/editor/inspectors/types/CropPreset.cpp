#include "editor/inspectors/types/CropPreset.h"

namespace vido {

QList<CropPreset> allCropPresets()
{
    return {CropPreset::free, CropPreset::wide, CropPreset::classic,
            CropPreset::square, CropPreset::vertical, CropPreset::original};
}

} // namespace vido
