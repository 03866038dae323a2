#pragma once

#include "speech/session/CaptionFacet.h"

namespace vido {

class CommandRegistry;

// The palette's caption actions: the captions tab, and the untranslated
// captions written as SRT, VTT or plain text to a file the user picks.
void registerCaptionActions(CommandRegistry& registry, CaptionFacet session);

} // namespace vido
