#include "editor/timeline/base/TimelineMetrics.h"

#include <cmath>
#include <limits>

namespace vido::TimelineMetrics {

namespace {

// Lower bound first, then the upper; a value that is not a number gives the
// other operand, so it ends at the lower bound.
double clamped(double value, double lower, double upper)
{
    const double atLeast = std::isnan(value) ? lower : std::max(value, lower);
    return std::min(atLeast, upper);
}

} // namespace

double clampScale(double scale, double factor)
{
    return clamped(scale * factor, 1, 12);
}

double clampTimelineHeight(double height)
{
    return clamped(height, 220, 480);
}

double position(double time, double width, double duration)
{
    return width * time / duration;
}

double time(double position, double width, double duration)
{
    return duration * position / std::max(width, 1.0);
}

double timeDelta(double translation, double scale)
{
    return translation / std::max(scale, 0.001);
}

int tileCount(double width)
{
    if (!std::isfinite(width) || width <= tileWidth)
        return 1;
    const double count = std::ceil(width / tileWidth);
    return count >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

double tileOrigin(int index)
{
    return tileWidth * index;
}

double tileWidthAt(int index, double width)
{
    const double rest = width - tileOrigin(index);
    if (!(rest > 0))
        return 0;
    return std::min(rest, tileWidth);
}

ZoomSegment resizedZoom(const ZoomSegment& zoom, ZoomEdge edge, double delta, double duration)
{
    ZoomSegment resized = zoom;
    if (edge == ZoomEdge::start) {
        const double end = std::min(zoom.start + zoom.duration, duration);
        const double minimum = end >= 0 ? std::min(end, 0.1) : 0;
        double start = std::min(zoom.start + delta, end - minimum);
        if (std::isnan(start) || start < 0)
            start = 0;
        resized.start = start;
        resized.duration = end - start;
        return resized;
    }
    const double room = duration - zoom.start;
    const double floor = std::min(std::max(room, 0.0), 0.1);
    const double wanted = zoom.duration + delta;
    resized.duration = std::max(std::isnan(wanted) ? room : std::min(wanted, room), floor);
    return resized;
}

} // namespace vido::TimelineMetrics
