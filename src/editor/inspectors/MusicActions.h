#pragma once

#include "audio/session/MusicFacet.h"

namespace vido {

class CommandRegistry;

// The palette's background music actions: importing and removing it.
void registerMusicActions(CommandRegistry& registry, MusicFacet session);

} // namespace vido
