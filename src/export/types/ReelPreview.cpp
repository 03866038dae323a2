#include "export/types/ReelPreview.h"

#include <algorithm>
#include <cmath>

namespace vido::ReelPreview {

double outputAspect(std::optional<VideoFramingAspect> variantAspect, QSizeF croppedVideoSize)
{
    if (variantAspect)
        if (const std::optional<double> ratio = FramingAspect::ratio(*variantAspect))
            return *ratio;
    return croppedVideoSize.width() / std::max(croppedVideoSize.height(), 1.0);
}

bool isPortraitOutput(double outputAspect)
{
    return std::abs(outputAspect - 9.0 / 16) <= 0.01 || std::abs(outputAspect - 0.8) <= 0.01;
}

} // namespace vido::ReelPreview
