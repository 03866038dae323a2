#pragma once

#include "camera/types/CameraMatte.h"
#include "camera/types/CameraPlacement.h"
#include "composition/Composition.h"
#include "composition/Progress.h"

#include <QString>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido {

struct EditingProject;
class CameraMaskCache;
class CameraMatteSequence;

// A person mask of the camera footage.
struct CameraMaskRequest {
    QString key;       // changes with the camera files and the matte settings
    QString directory; // the cache folder beside the movie
    CameraMatte settings = {}; // only the quality changes the masks
};

// The person matte of the camera (camera subsystem). The mask calls may
// block and are made off the main thread.
class CameraMattes {
public:
    virtual ~CameraMattes() = default;
    // The preview's mask request for a camera and movie; none: no mask needed.
    virtual std::optional<CameraMaskRequest> maskRequest(const CameraPlacement& camera, const QString& movie) const = 0;
    virtual std::shared_ptr<const CameraMaskCache> maskCache(const MediaAsset& asset, const CameraMaskRequest& request,
                                                             Progress progress,
                                                             std::stop_token stop) const = 0;
    // Throws the German reason.
    virtual void clearMaskCache(const QString& directory) const = 0;
    // A new live matte for a preview compositor, used while a cut-out or
    // replaced background shows and no mask cache is loaded.
    virtual std::shared_ptr<CameraMatteSequence> matteSequence() const = 0;
    // The export's mask cache for the plan (null: none to prepare).
    // `maskSource` names the recording, or "source.mp4" in the work folder.
    virtual std::shared_ptr<const CameraMaskCache> exportMaskCache(const MediaAsset& asset,
                                                                   const EditingProject& project,
                                                                   const QString& maskSource,
                                                                   std::stop_token stop) const = 0;
};

} // namespace vido
