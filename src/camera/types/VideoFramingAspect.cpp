#include "camera/types/VideoFramingAspect.h"

#include <algorithm>
#include <cmath>

namespace vido::FramingAspect {

std::optional<double> ratio(VideoFramingAspect aspect)
{
    switch (aspect) {
    case VideoFramingAspect::wide:
        return 16.0 / 9.0;
    case VideoFramingAspect::vertical:
        return 0.5625;
    case VideoFramingAspect::square:
        return 1.0;
    case VideoFramingAspect::portrait:
        return 0.8;
    case VideoFramingAspect::original:
        break;
    }
    return std::nullopt;
}

namespace {

double even(double value)
{
    const double rounded = 2 * std::round(value / 2); // std::round: halves away from zero
    return std::isfinite(rounded) ? std::max(rounded, 2.0) : 2.0;
}

} // namespace

QSizeF renderSize(VideoFramingAspect aspect, QSizeF source, std::optional<int> shortEdge)
{
    const double w = source.width();
    const double h = source.height();
    if (aspect == VideoFramingAspect::original && !shortEdge)
        return {even(w), even(h)};
    const double r = ratio(aspect).value_or(w / (h <= 1 ? 1.0 : h));
    double longSide = shortEdge ? *shortEdge * std::max(r, 1 / r) : std::max(w, h);
    longSide = std::min(longSide, 3840.0);
    return {even(longSide * std::min(r, 1.0)), even(longSide / std::max(r, 1.0))};
}

} // namespace vido::FramingAspect
