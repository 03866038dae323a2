#include "editor/inspectors/settings/ZoomBindings.h"

#include "editor/session/ProjectEdit.h"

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
    // A zoom gone meanwhile (an undo elsewhere) takes no write.
    if (!findZoom(session.project(), id))
        return;
    editProject(session, [&](EditingProject& project) {
        change(*std::find_if(project.zooms.begin(), project.zooms.end(),
                             [&](const ZoomSegment& zoom) { return zoom.id == id; }));
        if (trimsOverlaps)
            project.trimOverlappingZooms(id);
    });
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
