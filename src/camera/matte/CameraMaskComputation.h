#pragma once

#include "composition/CameraMattes.h"
#include "composition/Composition.h"
#include "platform/fs/FileSystem.h"
#include "platform/segmentation/PersonSegmenter.h"

#include <functional>
#include <memory>
#include <stop_token>

namespace vido {

class CameraMaskCache;

// What a computation needs from the store that runs it.
struct CameraMaskJob {
    std::stop_token stop;
    std::function<void(double)> progress; // 0…0.99
    // Moves the finished temporary folder into the key folder and loads it.
    std::function<std::shared_ptr<const CameraMaskCache>(const QString& temporary)> install;
};

struct CameraMaskComputation {
    PersonSegmenterFactory segmenters = openPersonSegmenter;
    FileSystem* fs = &FileSystem::real();
};

// The masks of every camera frame of `asset` (its second video track),
// decoded edit by edit onto the asset's timeline, written into a temporary
// folder of the request's directory and installed. Live masks of the
// recorded camera files are taken where they match (balanced quality only).
// An asset without a camera gives an empty cache at once. Throws the German
// error of decoding, segmentation or files, or Cancelled; the temporary
// folder is gone either way.
std::shared_ptr<const CameraMaskCache> computeCameraMasks(const MediaAsset& asset, const CameraMaskRequest& request,
                                                          const CameraMaskJob& job,
                                                          const CameraMaskComputation& services = {});

} // namespace vido
