#include "editor/timeline/ZoomBlocks.h"

#include "model/EditingProject.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido::ZoomBlocks {

QString timelineLabel(const ZoomSegment& zoom)
{
    const char* kind = zoom.resolvedStyle() == ZoomSegment::Style::loupe ? "Lupe"
        : zoom.source == QStringLiteral("manual")                          ? "Manuell"
                                                                          : "Auto";
    return zoom.scaleLabel() + QLatin1Char(' ') + QCoreApplication::translate("TimelineZoomBlock", kind);
}

QList<StripRect> stripRects(const QList<ZoomSegment>& segments, double duration, const std::optional<Uuid>& selected,
                            bool enabled, double width, double origin, double tileWidth, double height)
{
    QList<StripRect> rects;
    const double s = width / duration;
    if (!(s > 0) || !std::isfinite(s))
        return rects;
    const double t0 = origin / s;
    const double t1 = (origin + tileWidth) / s;
    for (const ZoomSegment& segment : segments) {
        if (segment.id == selected || !(segment.start < t1 && segment.start + segment.duration > t0))
            continue;
        const double x0 = std::max(segment.start, 0.0);
        const QRectF rect(s * x0 - origin, 0,
                          std::max(s * (std::min(segment.start + segment.duration, duration) - x0), 1.0), height);
        const bool labelled = rect.width() >= labelMinimumWidth && rect.right() > 0;
        rects.append({rect, enabled && segment.enabled, labelled ? timelineLabel(segment) : QString()});
    }
    return rects;
}

double blockWidth(const ZoomSegment& shown, double scale, double duration, bool selected)
{
    return std::max(selected ? 16.0 : 1.0, scale * (std::min(shown.start + shown.duration, duration) - shown.start));
}

ZoomSegment dragged(const ZoomSegment& zoom, TimelineMetrics::ZoomEdge edge, double translation, double scale,
                    double duration)
{
    return TimelineMetrics::resizedZoom(zoom, edge, TimelineMetrics::timeDelta(translation, scale), duration);
}

std::optional<ZoomSegment> adjusted(const ZoomSegment& zoom, int direction, double duration)
{
    if (direction != 1 && direction != -1)
        return std::nullopt;
    return TimelineMetrics::resizedZoom(zoom, TimelineMetrics::ZoomEdge::end, 0.1 * direction, duration);
}

std::optional<EditingProject> committed(const EditingProject& project, const ZoomSegment& zoom)
{
    EditingProject copy = project;
    const auto found =
        std::find_if(copy.zooms.begin(), copy.zooms.end(), [&](const ZoomSegment& z) { return z.id == zoom.id; });
    if (found == copy.zooms.end())
        return std::nullopt;
    *found = zoom;
    copy.trimOverlappingZooms(zoom.id);
    return copy;
}

} // namespace vido::ZoomBlocks
