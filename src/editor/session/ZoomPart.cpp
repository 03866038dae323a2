#include "editor/session/ZoomPart.h"

#include "model/SortByStart.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double newZoomLength = 1.65;
constexpr double deepestSeekIntoZoom = 0.45;

ZoomSegment* findZoom(EditingProject& project, const Uuid& id)
{
    const auto found = std::find_if(project.zooms.begin(), project.zooms.end(),
                                    [&](const ZoomSegment& zoom) { return zoom.id == id; });
    return found == project.zooms.end() ? nullptr : &*found;
}

} // namespace

ZoomPart::ZoomPart(SessionFacet host)
    : host_(host)
{
}

QList<ZoomSegment> ZoomPart::sortedZooms() const
{
    QList<ZoomSegment> sorted = host_.project().zooms;
    sortByStart(sorted);
    return sorted;
}

std::optional<ZoomSegment> ZoomPart::selectedZoom() const
{
    if (!selectedZoomID())
        return std::nullopt;
    for (const ZoomSegment& zoom : host_.project().zooms)
        if (zoom.id == *selectedZoomID())
            return zoom;
    return std::nullopt;
}

void ZoomPart::selectZoom(const Uuid& id, bool seekInto)
{
    const auto found = std::find_if(host_.project().zooms.cbegin(), host_.project().zooms.cend(),
                                    [&](const ZoomSegment& zoom) { return zoom.id == id; });
    if (found == host_.project().zooms.cend())
        return;
    const double target = found->start + std::min(found->duration * 0.5, deepestSeekIntoZoom);
    setSelectedZoomID(id);
    host_.setInspector(Inspector::zoom);
    if (seekInto)
        host_.seek(target);
}

void ZoomPart::selectAdjacentZoom(int offset)
{
    if (!selectedZoomID())
        return;
    const QList<ZoomSegment> sorted = sortedZooms();
    const auto found = std::find_if(sorted.cbegin(), sorted.cend(),
                                    [&](const ZoomSegment& zoom) { return zoom.id == *selectedZoomID(); });
    if (found == sorted.cend())
        return;
    const qsizetype index = (found - sorted.cbegin()) + offset;
    if (index < 0 || index >= sorted.size())
        return;
    selectZoom(sorted.at(index).id, true);
}

void ZoomPart::placeSelectedZoom()
{
    const std::optional<ZoomSegment> zoom = selectedZoom();
    if (!zoom)
        return;
    selectZoom(zoom->id, true);
    host_.beginPlacement(Placement::zoom(zoom->id));
}

void ZoomPart::moveSelectedZoomToPlayhead()
{
    if (!selectedZoomID())
        return;
    const Uuid id = *selectedZoomID();
    EditingProject copy = host_.project();
    ZoomSegment* zoom = findZoom(copy, id);
    if (!zoom)
        return;
    const double start = std::min(host_.position(), std::max(host_.duration() - host_.minimumSpan(), 0.0));
    if (!std::isfinite(start))
        return;
    zoom->duration = std::min(host_.duration() - start, zoom->duration);
    zoom->start = start;
    copy.trimOverlappingZooms(id);
    host_.setProject(std::move(copy));
    host_.refreshPreview();
}

void ZoomPart::deleteSelectedZoom()
{
    if (!selectedZoomID())
        return;
    const Uuid id = *selectedZoomID();
    const QList<ZoomSegment> before = sortedZooms();
    const auto found =
        std::find_if(before.cbegin(), before.cend(), [&](const ZoomSegment& zoom) { return zoom.id == id; });
    if (found != before.cend()) {
        EditingProject copy = host_.project();
        copy.zooms.removeIf([&](const ZoomSegment& zoom) { return zoom.id == id; });
        host_.setProject(std::move(copy));
    }
    setSelectedZoomID(std::nullopt);
    const QList<ZoomSegment> after = sortedZooms();
    if (found != before.cend() && !after.isEmpty())
        selectZoom(after.at(std::min(after.size() - 1, found - before.cbegin())).id, true);
    host_.refreshPreview();
}

std::optional<Uuid> ZoomPart::addZoom(EditingProject& copy, double x, double y) const
{
    const double length = host_.duration();
    const double start = std::min(host_.position(), std::max(length - host_.minimumSpan(), 0.0));
    if (!(start < length) || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = std::min(length - start, newZoomLength);
    zoom.x = x;
    zoom.y = y;
    zoom.enabled = true;
    zoom.source = QStringLiteral("manual");
    const ZoomDefaults settings = copy.newZoomSettings();
    zoom.applyZoomSettings(settings.style, settings.easing, settings.strength);
    copy.zooms.append(zoom);
    copy.trimOverlappingZooms(zoom.id);
    return zoom.id;
}

void ZoomPart::addZoomAtPlayhead()
{
    EditingProject copy = host_.project();
    const std::optional<Uuid> added = addZoom(copy, 0.5, 0.5);
    copy.zoomEnabled = true;
    host_.setProject(std::move(copy));
    if (added)
        selectZoom(*added, false);
    host_.refreshPreview();
}

void ZoomPart::setZoomStyle(std::optional<ZoomSegment::Style> style, const Uuid& id)
{
    EditingProject copy = host_.project();
    ZoomSegment* zoom = findZoom(copy, id);
    if (!zoom)
        return;
    zoom->style = style;
    copy.trimOverlappingZooms(id);
    host_.setProject(std::move(copy));
    host_.refreshPreview();
}

void ZoomPart::trimOverlappingZooms(const Uuid& id)
{
    EditingProject copy = host_.project();
    copy.trimOverlappingZooms(id);
    if (copy != host_.project())
        host_.setProject(std::move(copy));
    host_.refreshPreview();
}

void ZoomPart::documentOpened() { setSelectedZoomID(std::nullopt); }

bool ZoomPart::placementDrawn(const Placement& placement, const QRectF& rect)
{
    if (placement.kind != Placement::Kind::zoom)
        return false;
    const QPointF target = rect.center();
    EditingProject copy = host_.project();
    std::optional<Uuid> placed = placement.zoomID;
    if (!placed) {
        placed = addZoom(copy, target.x(), target.y());
    } else if (ZoomSegment* zoom = findZoom(copy, *placed)) {
        zoom->x = target.x();
        zoom->y = target.y();
        if (zoom->source != QLatin1String("keyboard"))
            zoom->source = QStringLiteral("manual");
    }
    copy.zoomEnabled = true;
    host_.setProject(std::move(copy));
    if (placed)
        selectZoom(*placed, false);
    host_.endPlacement();
    return true;
}

} // namespace vido

#include "editor/session/moc_ZoomPartState.cpp"
