#include "camera/render/CameraRenderServices.h"

#include "camera/render/CameraMotionCache.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"

namespace vido {

void installCameraRenderServices(MediaServices& services)
{
    services.canvas = std::make_shared<VideoCanvasLayers>();
    services.cameraTimeline = [](const EditingProject& project, const FrameEffects& effects,
                                 const VideoFraming& framing, const CursorTiming& timing, QSize renderSize,
                                 QSizeF sourceSize, double step, const std::shared_ptr<const CameraMaskCache>&,
                                 const std::shared_ptr<const CaptionBurner>& captions, std::stop_token stop) {
        const CameraPlacement& camera = *project.camera;
        CameraMotionCache::Request request{project, camera, effects, framing, timing, false, captions.get(),
                                           QRectF(QPointF(0, 0), QSizeF(renderSize)), sourceSize, step};
        std::optional<SmartCameraPath> path = CameraMotionCache::path(request, stop);
        std::optional<SmartCameraPath> cutoutPath;
        if (camera.usesCutout()) {
            request.cutout = true;
            cutoutPath = CameraMotionCache::path(request, stop);
        }
        return std::make_shared<const CameraTimeline>(camera, timing, std::move(path), std::move(cutoutPath));
    };
    services.avoidanceMarkers = [](const CameraTimeline& timeline) { return timeline.avoidanceMarkers(); };
}

} // namespace vido
