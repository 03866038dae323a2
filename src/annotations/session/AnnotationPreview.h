#pragma once

#include "annotations/AnnotationProjection.h"
#include "annotations/session/AnnotationFacet.h"

#include <memory>

namespace vido {

struct CameraFrameInstruction;

// What the preview shows now, as the annotation canvas places points on it.
// Holds the instruction whose frame effects the placement points into.
struct AnnotationPreview {
    PreviewPlacement placement;
    std::shared_ptr<const CameraFrameInstruction> instruction;
};

// The previewed variant's framing, the camera's layout at the playhead (when
// one is available and shown), the video, its crop and the preview's current
// zoom pose.
AnnotationPreview annotationPreview(AnnotationFacet session);

} // namespace vido
