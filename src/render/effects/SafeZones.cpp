#include "render/effects/SafeZones.h"

#include <algorithm>
#include <cmath>

namespace vido::SafeZones {

QRectF Insets::safeRect(const QRectF& rect) const
{
    return {rect.left() + left * rect.width(), rect.top() + bottom * rect.height(),
            rect.width() * (1 - left - right), rect.height() * (1 - top - bottom)};
}

Insets combinedInsets(const QRectF& frame, double margin)
{
    const double aspect = frame.height() > 0 ? frame.width() / frame.height() : 0;
    if (std::abs(aspect - 9.0 / 16) > 0.01 && std::abs(aspect - 4.0 / 5) > 0.01)
        return {margin, margin, margin, margin};
    constexpr Insets platforms[] = {{0.14, 0.19, 0.35, 0.08}, {0.12, 0.17, 0.31, 0.07}, {0.11, 0.16, 0.29, 0.06}};
    Insets result;
    for (const Insets& zone : platforms) {
        result.top = std::max(result.top, zone.top);
        result.right = std::max(result.right, zone.right);
        result.bottom = std::max(result.bottom, zone.bottom);
        result.left = std::max(result.left, zone.left);
    }
    return result;
}

} // namespace vido::SafeZones
