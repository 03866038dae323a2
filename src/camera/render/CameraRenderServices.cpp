#include "camera/render/CameraRenderServices.h"

#include "camera/render/CameraMotionCache.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/CameraTimelines.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"

namespace vido {

namespace {

class SmartCameraTimelines final : public CameraTimelines {
public:
    std::shared_ptr<const CameraTimeline> timeline(const EditingProject& project, const FrameEffects& effects,
                                                   const VideoFraming& framing, const CursorTiming& timing,
                                                   QSize renderSize, QSizeF sourceSize, double step,
                                                   const std::shared_ptr<const CameraMaskCache>& masks,
                                                   const std::shared_ptr<const CaptionBurner>& captions,
                                                   std::stop_token stop) const override
    {
        const CameraPlacement& camera = *project.camera;
        CameraMotionCache::Request request{project, camera, effects, framing, timing, false, captions.get(),
                                           QRectF(QPointF(0, 0), QSizeF(renderSize)), sourceSize, step};
        std::optional<SmartCameraPath> path = CameraMotionCache::path(request, stop);
        std::optional<SmartCameraPath> cutoutPath;
        std::optional<PersonFraming> people;
        if (camera.usesCutout()) {
            request.cutout = true;
            cutoutPath = CameraMotionCache::path(request, stop);
            if (masks)
                people.emplace(*masks, timing, stop);
        }
        return std::make_shared<const CameraTimeline>(camera, timing, std::move(path), std::move(cutoutPath),
                                                      std::move(people));
    }

    QList<SmartCameraPath::Marker> avoidanceMarkers(const CameraTimeline& timeline) const override
    {
        return timeline.avoidanceMarkers();
    }
};

} // namespace

void installCameraRenderServices(MediaServices& services)
{
    services.canvas = std::make_shared<VideoCanvasLayers>();
    services.cameraTimelines = std::make_shared<SmartCameraTimelines>();
}

} // namespace vido
