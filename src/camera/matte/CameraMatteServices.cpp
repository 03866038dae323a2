#include "camera/matte/CameraMatteServices.h"

#include "camera/matte/CameraMaskRequestKey.h"
#include "camera/matte/CameraMaskStore.h"
#include "camera/matte/SegmentedMatteSequence.h"
#include "composition/CameraMattes.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"

namespace vido {

namespace {

class StoredCameraMattes final : public CameraMattes {
public:
    std::optional<CameraMaskRequest> maskRequest(const CameraPlacement& camera, const QString& movie) const override
    {
        return cameraMaskRequest(camera, movie, true);
    }

    std::shared_ptr<const CameraMaskCache> maskCache(const MediaAsset& asset, const CameraMaskRequest& request,
                                                     Progress progress, std::stop_token stop) const override
    {
        return CameraMaskStore::shared().cache(asset, request, progress, std::move(stop));
    }

    void clearMaskCache(const QString& directory) const override { CameraMaskStore::shared().clear(directory); }

    std::shared_ptr<CameraMatteSequence> matteSequence() const override
    {
        return std::make_shared<SegmentedMatteSequence>();
    }

    std::shared_ptr<const CameraMaskCache> exportMaskCache(const MediaAsset& asset, const EditingProject& project,
                                                           const QString& maskSource,
                                                           std::stop_token stop) const override
    {
        const std::optional<CameraMaskRequest> request = cameraMaskRequest(project.camera, maskSource, false);
        if (!request)
            return nullptr;
        return CameraMaskStore::shared().cache(asset, *request, {}, std::move(stop));
    }
};

} // namespace

void installCameraMatteServices(MediaServices& services)
{
    services.cameraMattes = std::make_shared<StoredCameraMattes>();
}

} // namespace vido
