#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of the camera picture and output framing, kept as their JSON until that code owns them.
struct CameraPlacement : OpaqueJson<CameraPlacement> { };
struct VideoFraming : OpaqueJson<VideoFraming> { };

} // namespace vido
