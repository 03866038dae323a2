#pragma once

#include "guides/session/GuideFacet.h"

namespace vido {

class CommandRegistry;

// The palette's action that opens the guide sheet, once there is a guide or
// a step to write one from.
void registerGuideActions(CommandRegistry& registry, GuideFacet session);

} // namespace vido
