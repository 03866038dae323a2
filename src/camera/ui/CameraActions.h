#pragma once

#include "camera/session/CameraFacet.h"

namespace vido {

class CommandRegistry;

// The palette's camera actions: the backdrop image and clearing the person
// masks.
void registerCameraActions(CommandRegistry& registry, CameraFacet session);

} // namespace vido
