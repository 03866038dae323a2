#include "model/EditingProject.h"

#include "base/TimeTolerance.h"
#include "model/SortByStart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vido {

namespace {

constexpr double shortestZoomRemainder = 0.1;

} // namespace

std::optional<EditingProject> EditingProject::addingCuts(const QList<std::pair<double, double>>& added,
                                                         const MediaTimeRange& bounds) const
{
    const double boundsStart = bounds.start.seconds();
    const double boundsEnd = bounds.end().seconds();
    QList<CutRange> all = cuts.value_or(QList<CutRange>{});
    for (const auto& [start, end] : added) {
        const double from = std::max(start, boundsStart);
        const double to = std::min(end, boundsEnd);
        if (from < to)
            all.append({Uuid::create(), from, to});
    }
    sortByStart(all);

    // Overlapping and touching cuts become one, under the earliest one's identifier.
    QList<CutRange> merged;
    for (const CutRange& cut : all) {
        if (!merged.isEmpty() && cut.start <= merged.last().end)
            merged.last().end = std::max(merged.last().end, cut.end);
        else
            merged.append(cut);
    }
    EditingProject result = *this;
    result.cuts = merged;
    if (result.keptRanges(bounds).isEmpty())
        return std::nullopt;
    return result;
}

ZoomDefaults EditingProject::newZoomSettings() const
{
    ZoomDefaults settings = zoomDefaults.value_or(ZoomDefaults());
    settings.style = preferredZoomStyle.value_or(settings.style);
    return settings;
}

void EditingProject::trimOverlappingZooms(const Uuid& id)
{
    const auto edited = std::find_if(zooms.cbegin(), zooms.cend(), [&](const ZoomSegment& z) { return z.id == id; });
    if (edited == zooms.cend() || !edited->enabled)
        return;
    const double editedStart = edited->start;
    const double editedEnd = edited->start + edited->duration;
    const ZoomSegment::Style style = edited->resolvedStyle();

    QList<ZoomSegment> trimmed;
    for (const ZoomSegment& zoom : zooms) {
        const double zoomEnd = zoom.start + zoom.duration;
        const bool overlaps = zoom.start < editedEnd && editedStart < zoomEnd;
        if (zoom.id == id || !zoom.enabled || zoom.resolvedStyle() == style || !overlaps) {
            trimmed.append(zoom);
            continue;
        }
        bool keptBefore = false;
        if (reaches(editedStart - zoom.start, shortestZoomRemainder)) {
            ZoomSegment before = zoom;
            before.duration = editedStart - zoom.start;
            trimmed.append(before);
            keptBefore = true;
        }
        if (reaches(zoomEnd - editedEnd, shortestZoomRemainder)) {
            ZoomSegment after = zoom;
            after.start = editedEnd;
            after.duration = zoomEnd - editedEnd;
            if (keptBefore)
                after.id = Uuid::create();
            trimmed.append(after);
        }
    }
    sortByStart(trimmed);
    zooms = trimmed;
}

} // namespace vido
