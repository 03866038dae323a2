#include "editor/session/EditorSession.h"

#include "model/SortByStart.h"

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

bool isFinite(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

} // namespace

QList<ZoomSegment> EditorSession::sortedZooms() const
{
    QList<ZoomSegment> sorted = project().zooms;
    sortByStart(sorted);
    return sorted;
}

std::optional<ZoomSegment> EditorSession::selectedZoom() const
{
    if (!selectedZoomID())
        return std::nullopt;
    for (const ZoomSegment& zoom : project().zooms)
        if (zoom.id == *selectedZoomID())
            return zoom;
    return std::nullopt;
}

void EditorSession::selectZoom(const Uuid& id, bool seekInto)
{
    const auto found = std::find_if(project().zooms.cbegin(), project().zooms.cend(),
                                    [&](const ZoomSegment& zoom) { return zoom.id == id; });
    if (found == project().zooms.cend())
        return;
    const double target = found->start + std::min(found->duration * 0.5, deepestSeekIntoZoom);
    setSelectedZoomID(id);
    setInspector(Inspector::zoom);
    if (seekInto)
        seek(target);
}

void EditorSession::selectAdjacentZoom(int offset)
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

void EditorSession::placeSelectedZoom()
{
    const std::optional<ZoomSegment> zoom = selectedZoom();
    if (!zoom)
        return;
    selectZoom(zoom->id, true);
    beginPlacement(Placement::zoom(zoom->id));
}

void EditorSession::moveSelectedZoomToPlayhead()
{
    if (!selectedZoomID())
        return;
    const Uuid id = *selectedZoomID();
    EditingProject copy = project();
    ZoomSegment* zoom = findZoom(copy, id);
    if (!zoom)
        return;
    const double start = std::min(position(), std::max(duration() - minimumSpan(), 0.0));
    if (!std::isfinite(start))
        return;
    zoom->duration = std::min(duration() - start, zoom->duration);
    zoom->start = start;
    copy.trimOverlappingZooms(id);
    setProject(std::move(copy));
    refreshPreview();
}

void EditorSession::deleteSelectedZoom()
{
    if (!selectedZoomID())
        return;
    const Uuid id = *selectedZoomID();
    const QList<ZoomSegment> before = sortedZooms();
    const auto found =
        std::find_if(before.cbegin(), before.cend(), [&](const ZoomSegment& zoom) { return zoom.id == id; });
    if (found != before.cend())
        modifyProject([&](EditingProject& copy) {
            copy.zooms.removeIf([&](const ZoomSegment& zoom) { return zoom.id == id; });
        });
    setSelectedZoomID(std::nullopt);
    const QList<ZoomSegment> after = sortedZooms();
    if (found != before.cend() && !after.isEmpty())
        selectZoom(after.at(std::min(after.size() - 1, found - before.cbegin())).id, true);
    refreshPreview();
}

std::optional<Uuid> EditorSession::addZoom(EditingProject& copy, double x, double y) const
{
    const double length = duration();
    const double start = std::min(position(), std::max(length - minimumSpan(), 0.0));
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

void EditorSession::addZoomAtPlayhead()
{
    EditingProject copy = project();
    const std::optional<Uuid> added = addZoom(copy, 0.5, 0.5);
    copy.zoomEnabled = true;
    setProject(std::move(copy));
    if (added)
        selectZoom(*added, false);
    refreshPreview();
}

void EditorSession::setZoomStyle(std::optional<ZoomSegment::Style> style, const Uuid& id)
{
    EditingProject copy = project();
    ZoomSegment* zoom = findZoom(copy, id);
    if (!zoom)
        return;
    zoom->style = style;
    copy.trimOverlappingZooms(id);
    setProject(std::move(copy));
    refreshPreview();
}

void EditorSession::trimOverlappingZooms(const Uuid& id)
{
    EditingProject copy = project();
    copy.trimOverlappingZooms(id);
    if (copy != project())
        setProject(std::move(copy));
    refreshPreview();
}

void EditorSession::commitPlacement(const QRectF& rect)
{
    const std::optional<Placement> running = placement();
    if (!running || !isFinite(rect))
        return;
    switch (running->kind) {
    case Placement::Kind::crop:
        return;
    case Placement::Kind::cover:
    case Placement::Kind::coverKeyframe: {
        // Drawn for a subsystem's part, which places it.
        bool taken = false;
        eachPart([&](SessionPart& part) { taken = taken || part.placementDrawn(*running, rect); });
        return;
    }
    case Placement::Kind::zoom: {
        const QPointF target = rect.center();
        EditingProject copy = project();
        std::optional<Uuid> placed = running->zoomID;
        if (!placed) {
            placed = addZoom(copy, target.x(), target.y());
        } else if (ZoomSegment* zoom = findZoom(copy, *placed)) {
            zoom->x = target.x();
            zoom->y = target.y();
            if (zoom->source != QLatin1String("keyboard"))
                zoom->source = QStringLiteral("manual");
        }
        copy.zoomEnabled = true;
        setProject(std::move(copy));
        if (placed)
            selectZoom(*placed, false);
        endPlacement();
        return;
    }
    }
}

} // namespace vido
