#pragma once

#include "composition/CameraMattes.h"

namespace vido::test {

// Camera mattes that ask for no mask, load none, clear nothing and give no
// live matte; a test overrides what it scripts.
class NoCameraMattes : public CameraMattes {
public:
    std::optional<CameraMaskRequest> maskRequest(const CameraPlacement&, const QString&) const override
    {
        return std::nullopt;
    }
    std::shared_ptr<const CameraMaskCache> maskCache(const MediaAsset&, const CameraMaskRequest&, Progress,
                                                     std::stop_token) const override
    {
        return nullptr;
    }
    void clearMaskCache(const QString&) const override { }
    std::shared_ptr<CameraMatteSequence> matteSequence() const override { return nullptr; }
    std::shared_ptr<const CameraMaskCache> exportMaskCache(const MediaAsset&, const EditingProject&, const QString&,
                                                           std::stop_token) const override
    {
        return nullptr;
    }
};

} // namespace vido::test
