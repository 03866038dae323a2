#pragma once

#include "editor/timeline/base/TimelineMetrics.h"
#include "model/types/ZoomSegment.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

namespace vido {
struct EditingProject;
}

// The zoom lane's decisions as values: what the strip paints, how wide the
// selected block is and what a drag or an adjustment makes of a zoom.
namespace vido::ZoomBlocks {

// A block narrower than this carries no label.
inline constexpr double labelMinimumWidth = 43;

// "1,65× Lupe", "2,00× Manuell" or "1,65× Auto".
QString timelineLabel(const ZoomSegment& zoom);

struct StripRect {
    QRectF rect;
    // Theme::accent when true, else Theme::control.
    bool active = false;
    // Empty for rectangles narrower than labelMinimumWidth.
    QString label;
    bool operator==(const StripRect&) const = default;
};

// The unselected zooms crossing the tile at `origin` of width `tileWidth`,
// in list order, in tile coordinates; nothing unless width / duration > 0.
QList<StripRect> stripRects(const QList<ZoomSegment>& segments, double duration, const std::optional<Uuid>& selected,
                            bool enabled, double width, double origin, double tileWidth, double height);

// The block's width: at least 16 when selected so its handles fit, else 1.
double blockWidth(const ZoomSegment& shown, double scale, double duration, bool selected);

// The zoom as a drag of `translation` points at one edge leaves it, always
// measured from the committed zoom.
ZoomSegment dragged(const ZoomSegment& zoom, TimelineMetrics::ZoomEdge edge, double translation, double scale,
                    double duration);

// Increase (+1) or decrease (−1) moves the end by 0.1 s; other directions
// give nothing.
std::optional<ZoomSegment> adjusted(const ZoomSegment& zoom, int direction, double duration);

// `project` with the zoom of the same id replaced and the overlapping zooms
// of the other style trimmed; nothing when that zoom is gone.
std::optional<EditingProject> committed(const EditingProject& project, const ZoomSegment& zoom);

} // namespace vido::ZoomBlocks
