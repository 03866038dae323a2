#pragma once

#include "model/types/ZoomSegment.h"

namespace vido::TimelineMetrics {

// The widest strip piece drawn as one canvas.
inline constexpr double tileWidth = 640;

// The timeline's horizontal zoom factor after multiplying by factor: 1…12,
// 1 when the result is not a number.
double clampScale(double scale, double factor);
// The height of the trim-control block: 220…480, 220 when not a number.
double clampTimelineHeight(double height);

// Source time t on a lane of content width W showing duration D.
double position(double time, double width, double duration);
double time(double position, double width, double duration);
// A horizontal drag translation at scale points per second as seconds.
double timeDelta(double translation, double scale);

// A strip of width W is cut into tiles of tileWidth; even a strip of width 0
// has one tile.
int tileCount(double width);
double tileOrigin(int index);
double tileWidthAt(int index, double width);

enum class ZoomEdge { start, end };

// The zoom with one edge moved by delta seconds on a timeline of duration
// seconds; every other field is kept.
ZoomSegment resizedZoom(const ZoomSegment& zoom, ZoomEdge edge, double delta, double duration);

} // namespace vido::TimelineMetrics
