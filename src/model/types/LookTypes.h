#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of look presets, kept as their JSON until that code owns them.
struct ZoomDefaults : OpaqueJson<ZoomDefaults> { };

} // namespace vido
