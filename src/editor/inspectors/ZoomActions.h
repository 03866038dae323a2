#pragma once

#include "editor/session/ZoomFacet.h"

namespace vido {

class CommandRegistry;

// The palette's zoom actions: stepping through the zooms, placing, moving
// and deleting the selected one, choosing a new zoom's target and rebuilding
// the automatic click and typing zooms.
void registerZoomActions(CommandRegistry& registry, ZoomFacet session);

} // namespace vido
