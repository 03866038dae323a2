#include "annotations/session/AnnotationPreview.h"

#include "camera/session/CameraFacet.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/MediaServices.h"

namespace vido {

AnnotationPreview annotationPreview(AnnotationFacet session)
{
    const EditingProject previewed = session.variantProject();
    const VideoFraming framing = previewed.framing.value_or(VideoFraming());
    AnnotationPreview preview;
    PreviewPlacement& placement = preview.placement;
    placement.padding = framing.padding;
    placement.deviceScreen = [layers = session.media().canvas, framing](const QRectF& area) {
        return layers->screenRect(area, framing);
    };
    placement.playhead = session.position();
    if (CameraFacet(session).cameraAvailable() && previewed.camera) {
        if (previewed.camera->visible)
            placement.camera = previewed.camera->layoutAt(placement.playhead);
        placement.splitSides = FrameAreas::splitSides(*previewed.camera);
    }
    placement.videoSize = session.videoSize();
    placement.sourceCrop = previewed.sourceCrop;
    preview.instruction = session.previewInstruction();
    if (preview.instruction) {
        placement.effects = preview.instruction->effects.get();
        placement.outputTiming = preview.instruction->outputTiming;
        placement.frameDuration = preview.instruction->frameDuration;
    }
    return preview;
}

} // namespace vido
