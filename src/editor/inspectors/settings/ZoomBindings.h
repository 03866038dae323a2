#pragma once

#include "editor/session/ZoomFacet.h"
#include "model/types/LookTypes.h"

namespace vido {

// The two-way bindings of the zoom controls: each finds its zoom by id in the
// current project on every read and write. A write stores a changed copy
// (unclamped), trimmed when asked, and refreshes the preview; a write for a
// zoom that is gone does nothing.

const ZoomSegment* findZoom(const EditingProject& project, const Uuid& id);

// A zoom field; a zoom that is gone reads from the copy the editor was built with.
template <class T> T readZoomField(const ZoomFacet& session, const ZoomSegment& captured, T ZoomSegment::*field)
{
    const ZoomSegment* zoom = findZoom(session.project(), captured.id);
    return zoom ? zoom->*field : captured.*field;
}

void storeZoomChange(ZoomFacet session, const Uuid& id, const std::function<void(ZoomSegment&)>& change,
                     bool trimsOverlaps);

template <class T>
void writeZoomField(ZoomFacet session, const Uuid& id, T ZoomSegment::*field, T value, bool trimsOverlaps)
{
    storeZoomChange(session, id, [&](ZoomSegment& zoom) { zoom.*field = value; }, trimsOverlaps);
}

// The zoom's lens as shown: the defaults when it has none or is gone.
LoupeOptions zoomLoupe(const ZoomFacet& session, const Uuid& id);

// Gives a zoom without lens options the complete defaults with this one field set; never trims.
template <class T> void writeLoupeField(ZoomFacet session, const Uuid& id, T LoupeOptions::*field, T value)
{
    storeZoomChange(
        session, id,
        [&](ZoomSegment& zoom) {
            LoupeOptions loupe = zoom.loupe.value_or(LoupeOptions());
            loupe.*field = value;
            zoom.loupe = loupe;
        },
        false);
}

// The defaults new zooms take: the preferred style, else the stored
// defaults' style, else full screen; strength 1.65 and easing mellow unless stored.
ZoomDefaults effectiveZoomDefaults(const EditingProject& project);
// Stores the effective defaults with one field changed; the preferred style
// stays; no preview refresh (existing zooms do not change).
void writeZoomDefaults(ZoomFacet session, const std::function<void(ZoomDefaults&)>& change);

} // namespace vido
