#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of the teleprompter and scripts, kept as their JSON until that code owns them.
struct ProjectScripts : OpaqueJson<ProjectScripts> { };

} // namespace vido
