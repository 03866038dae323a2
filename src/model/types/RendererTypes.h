#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of the frame effects renderer, kept as their JSON until that code owns them.
struct SourceCrop : OpaqueJson<SourceCrop> { };
struct LoupeOptions : OpaqueJson<LoupeOptions> { };

} // namespace vido
