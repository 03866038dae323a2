#pragma once

#include "camera/session/FramingFacet.h"

namespace vido {

class CommandRegistry;

// The palette's actions of the framing tab: the previewed format and its
// adjustments, the source crop, the background image and the logo.
void registerFramingActions(CommandRegistry& registry, FramingFacet session);

} // namespace vido
