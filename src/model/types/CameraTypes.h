#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of the camera picture and output framing, kept as their JSON until that code owns them.
struct CameraPlacement : OpaqueJson<CameraPlacement> {
    // Whether a shown camera needs the advanced camera renderer: a split
    // side, shrinking or avoiding the pointer, the cut-out, or a scene that
    // morphs or dissolves.
    bool needsAdvancedRendering() const;
};
struct VideoFraming : OpaqueJson<VideoFraming> { };

} // namespace vido
