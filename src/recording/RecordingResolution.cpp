#include "recording/RecordingResolution.h"

#include <algorithm>
#include <cmath>

namespace vido {

QString title(RecordingResolution resolution)
{
    return resolution == RecordingResolution::uhd ? QStringLiteral("4K UHD · bis 3840 × 2160")
                                                  : QStringLiteral("An Quelle angepasst");
}

QSizeF pixelSize(RecordingResolution resolution, double width, double height, double pointPixelScale)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return QSizeF(2, 2);
    double scale = 1;
    if (resolution == RecordingResolution::uhd)
        scale = std::min(2160 / height, 3840 / width);
    else if (std::isfinite(pointPixelScale) && pointPixelScale > 0)
        scale = pointPixelScale;
    // The even number nearest to side × scale; an exact odd number goes up.
    auto even = [&](double side) { return std::max(2.0, 2 * std::round(side * scale * 0.5)); };
    return QSizeF(even(width), even(height));
}

} // namespace vido
