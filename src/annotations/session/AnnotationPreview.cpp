#include "annotations/session/AnnotationPreview.h"

#include "camera/types/CameraRecords.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/MediaServices.h"
#include "editor/session/EditorSession.h"

namespace vido {

namespace {

using Layout = PreviewPlacement::CameraLayout;

std::optional<Layout> cameraLayout(const QString& name)
{
    if (name == QLatin1String("full"))
        return Layout::full;
    if (name == QLatin1String("split"))
        return Layout::split;
    if (name == QLatin1String("cutout"))
        return Layout::cutout;
    return Layout::pictureInPicture;
}

} // namespace

AnnotationPreview annotationPreview(EditorSession& session)
{
    const EditingProject previewed = session.variantProject();
    const VideoFramingValues framing = VideoFramingValues::read(previewed.framing);
    AnnotationPreview preview;
    PreviewPlacement& placement = preview.placement;
    placement.padding = framing.padding;
    if (const auto services = MediaServices::current(); services && services->canvas)
        placement.deviceScreen = [layers = services->canvas, framing](const QRectF& area) {
            return layers->screenRect(area, framing);
        };
    placement.playhead = session.position();
    if (session.cameraAvailable() && previewed.camera) {
        const CameraPlacementValues camera = CameraPlacementValues::read(*previewed.camera);
        if (camera.visible)
            placement.camera = cameraLayout(camera.layoutAt(placement.playhead));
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
