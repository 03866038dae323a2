#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of step recording and guides, kept as their JSON until that code owns them.
struct StepDocument : OpaqueJson<StepDocument> { };
struct GuideDocument : OpaqueJson<GuideDocument> { };

} // namespace vido
