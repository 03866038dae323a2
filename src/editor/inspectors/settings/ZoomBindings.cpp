#include "editor/inspectors/settings/ZoomBindings.h"

namespace vido {

const ZoomSegment* findZoom(const EditingProject& project, const Uuid& id)
{
    for (const ZoomSegment& zoom : project.zooms)
        if (zoom.id == id)
            return &zoom;
    return nullptr;
}

void storeZoomChange(ZoomFacet session, const Uuid& id, const std::function<void(ZoomSegment&)>& change,
                     bool trimsOverlaps)
{
    EditingProject copy = session.project();
    const auto found = std::find_if(copy.zooms.begin(), copy.zooms.end(), [&](const ZoomSegment& zoom) { return zoom.id == id; });
    if (found == copy.zooms.end())
        return;
    change(*found);
    if (trimsOverlaps)
        copy.trimOverlappingZooms(id);
    session.setProject(std::move(copy));
    session.refreshPreview();
}

LoupeOptions zoomLoupe(const ZoomFacet& session, const Uuid& id)
{
    const ZoomSegment* zoom = findZoom(session.project(), id);
    return zoom && zoom->loupe ? *zoom->loupe : LoupeOptions();
}

ZoomDefaults effectiveZoomDefaults(const EditingProject& project)
{
    ZoomDefaults defaults = project.zoomDefaults.value_or(ZoomDefaults());
    if (project.preferredZoomStyle)
        defaults.style = *project.preferredZoomStyle;
    return defaults;
}

void writeZoomDefaults(ZoomFacet session, const std::function<void(ZoomDefaults&)>& change)
{
    EditingProject copy = session.project();
    ZoomDefaults defaults = effectiveZoomDefaults(copy);
    change(defaults);
    copy.zoomDefaults = defaults;
    session.setProject(std::move(copy));
}

} // namespace vido
