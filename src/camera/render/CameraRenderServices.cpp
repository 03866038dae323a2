#include "camera/render/CameraRenderServices.h"

#include "camera/render/CameraTimeline.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"

namespace vido {

void installCameraRenderServices(MediaServices& services)
{
    services.canvas = std::make_shared<VideoCanvasLayers>();
    services.cameraTimeline = [](const EditingProject& project, const CursorTiming& timing, QSize, QSizeF, double,
                                 const std::shared_ptr<const CameraMaskCache>&,
                                 const std::shared_ptr<const CaptionBurner>&, std::stop_token) {
        return std::make_shared<const CameraTimeline>(*project.camera, timing);
    };
}

} // namespace vido
