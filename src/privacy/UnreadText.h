#pragma once

#include "privacy/ObjectTracker.h"

#include <QRectF>

namespace vido {

// Reading misses moving text now and then: for this long the scan keeps a
// finding open where the tracker follows its text, and a cover follows the
// tracker and spans a stretch where its text was lost between two places.
constexpr double longestUnreadText = 2.0;

// Whether a box (normalised, y downwards) reaches the top or bottom edge of
// the picture, or of the rows between a header and a status bar: its text
// is cut there, and reading cannot be expected to find it, however long it
// rests so.
inline bool cutByEdge(const QRectF& box, const OpenRows& open = {})
{
    constexpr double slack = 0.005;
    return box.top() < open.top + slack || box.bottom() > open.bottom - slack;
}

} // namespace vido
