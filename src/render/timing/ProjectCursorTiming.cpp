#include "render/timing/ProjectCursorTiming.h"

#include <cmath>

namespace vido {

namespace {

// A time scaled by a factor, kept at its timescale doubled until it reaches
// 65536 and rounded half away from zero, as media times are scaled elsewhere.
MediaTime scaled(MediaTime time, double factor)
{
    if (!time.isValid())
        return time;
    int64_t timescale = time.timescale();
    while (timescale < 65536)
        timescale *= 2;
    const double value = std::round(double(time.value()) * factor * double(timescale / time.timescale()));
    if (!std::isfinite(value) || std::abs(value) >= 9.2e18)
        return MediaTime::invalid();
    return MediaTime(static_cast<int64_t>(value), static_cast<int32_t>(timescale));
}

} // namespace

CursorTiming cursorTiming(const EditingProject& project, const MediaTimeRange& range)
{
    QList<EditorVideo::Segment> segments;
    MediaTime position = MediaTime::zero();
    for (const EditingProject::VideoSegment& piece : project.videoSegments(range)) {
        segments.append({position, piece.source, piece.rate});
        position = position + scaled(piece.source.duration, 1 / piece.rate);
    }
    return CursorTiming(segments, {MediaTime::zero(), position});
}

} // namespace vido
