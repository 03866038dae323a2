#include "render/motion/LoupeGeometry.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// Limits to [low, high], preferring `low` when the range is empty.
double limited(double value, double low, double high) { return std::max(low, std::min(value, high)); }

} // namespace

LoupeGeometry::LoupeGeometry(const LoupeOptions& options, const QRectF& frame, const QPointF& center, double reveal)
{
    const double h = (0.6 + 0.4 * reveal) * std::clamp(options.size, 0.15, 0.45)
        * std::min(frame.width(), frame.height());
    const double w = options.shape == LoupeOptions::Shape::circle ? h : std::min(1.25 * h, frame.width());
    const double cx = limited(center.x(), frame.left() + w / 2, frame.right() - w / 2);
    const double cy = limited(center.y(), frame.top() + h / 2, frame.bottom() - h / 2);
    bounds = QRectF(cx - w / 2, cy - h / 2, w, h);

    const double m = std::clamp(options.magnification, 1.5, 4.0);
    scale = m;
    const double sx = limited(center.x(), frame.left() + w / (2 * m), frame.right() - w / (2 * m));
    const double sy = limited(center.y(), frame.top() + h / (2 * m), frame.bottom() - h / (2 * m));
    transform = QTransform(m, 0, 0, m, cx - m * sx, cy - m * sy);
}

bool LoupeGeometry::contains(const QPointF& point, bool rounded) const
{
    if (point.x() < bounds.left() || point.x() > bounds.right() || point.y() < bounds.top()
        || point.y() > bounds.bottom())
        return false;
    const QPointF centre = bounds.center();
    if (!rounded)
        return std::hypot(point.x() - centre.x(), point.y() - centre.y()) <= bounds.width() / 2;
    const double r = 0.19 * std::min(bounds.width(), bounds.height());
    const double dx = std::abs(point.x() - centre.x()) + r - bounds.width() / 2;
    const double dy = std::abs(point.y() - centre.y()) + r - bounds.height() / 2;
    return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) <= r;
}

} // namespace vido
