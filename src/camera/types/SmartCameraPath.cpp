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

std::optional<QPointF> SmartCameraPath::point(double outputTime, QSizeF drawn) const
{
    const std::optional<QPointF> origin = point(outputTime);
    if (!origin || canvas.isEmpty() || drawn.isEmpty() || drawn == canvas)
        return origin;
    return QPointF(origin->x() * drawn.width() / canvas.width(), origin->y() * drawn.height() / canvas.height());
}

} // namespace vido
