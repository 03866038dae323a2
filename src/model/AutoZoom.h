#pragma once

#include "model/types/RecordedClick.h"
#include "model/types/ZoomSegment.h"

#include <QList>

namespace vido::AutoZoom {

// Clicks gathered into one zoom: times of the first and last click and their box.
struct Cluster {
    double firstTime = 0;
    double lastTime = 0;
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

// One full-screen zoom per cluster of clicks close in time and place, in time
// order (they may overlap). Clicks with a negative or non-finite time or a
// position outside 0 … 1 are skipped.
QList<ZoomSegment> clickSegments(const QList<RecordedClick>& clicks);

ZoomSegment clickSegment(const Cluster& cluster);

} // namespace vido::AutoZoom
