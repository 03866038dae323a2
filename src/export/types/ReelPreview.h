#pragma once

#include "camera/types/VideoFramingAspect.h"

#include <QSizeF>
#include <optional>

namespace vido::ReelPreview {

// Width ÷ height of the output frame: the framing aspect of the previewed
// export variant when it has a ratio of its own (`variantAspect` is none
// while no export aspect is previewed), else the cropped source's ratio,
// its height taken as at least 1.
double outputAspect(std::optional<VideoFramingAspect> variantAspect, QSizeF croppedVideoSize);

// The output is 9:16 or 4:5, within 0.01.
bool isPortraitOutput(double outputAspect);

} // namespace vido::ReelPreview
