#include "camera/matte/CameraMatteServices.h"

#include "camera/matte/CameraMaskRequestKey.h"
#include "camera/matte/CameraMaskStore.h"
#include "camera/matte/SegmentedMatteSequence.h"
#include "composition/ExportServices.h"
#include "model/EditingProject.h"

namespace vido {

void installCameraMatteServices(MediaServices& services)
{
    services.preview.maskRequest = [](const CameraPlacement& camera, const QString& movie) {
        return cameraMaskRequest(camera, movie, true);
    };
    services.preview.maskCache = [](const MediaAsset& asset, const CameraMaskRequest& request, Progress progress,
                                    std::stop_token stop) {
        return CameraMaskStore::shared().cache(asset, request, progress, std::move(stop));
    };
    services.preview.clearMaskCache = [](const QString& directory) { CameraMaskStore::shared().clear(directory); };
    services.preview.matteSequence = [] { return std::make_shared<SegmentedMatteSequence>(); };
    auto exports = services.exports ? std::make_shared<ExportServices>(*services.exports)
                                    : std::make_shared<ExportServices>();
    exports->maskCache = [](const MediaAsset& asset, const EditingProject& project, const QString& source,
                            std::stop_token stop) -> std::shared_ptr<const CameraMaskCache> {
        const std::optional<CameraMaskRequest> request = cameraMaskRequest(project.camera, source, false);
        if (!request)
            return nullptr;
        return CameraMaskStore::shared().cache(asset, *request, {}, std::move(stop));
    };
    services.exports = std::move(exports);
}

} // namespace vido
