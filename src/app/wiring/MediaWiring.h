#pragma once

#include "composition/MediaServices.h"

namespace vido {

// Plugs the later subsystems into the media engine once at start-up:
// annotations, chapter and subtitle tracks, camera layers and mattes, the
// edited sound and burned-in captions; and the steps of older projects.
// Returns the services the session, the preview and the exports are given.
MediaServices installMediaServices();

} // namespace vido
