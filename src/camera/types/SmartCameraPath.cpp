#include "camera/types/SmartCameraPath.h"

#include <algorithm>
#include <cmath>

namespace vido {

std::optional<QPointF> SmartCameraPath::point(double outputTime) const
{
    if (points.isEmpty())
        return std::nullopt;
    if (!std::isfinite(outputTime) || !(step > 0))
        return points.first();
    const double i = std::round(outputTime / step);
    return points[static_cast<qsizetype>(std::clamp(i, 0.0, double(points.size() - 1)))];
}

} // namespace vido
