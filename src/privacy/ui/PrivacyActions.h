#pragma once

#include "privacy/session/PrivacyFacet.h"

namespace vido {

class CommandRegistry;

// The palette's action that asks for the privacy check.
void registerPrivacyActions(CommandRegistry& registry, PrivacyFacet session);

} // namespace vido
