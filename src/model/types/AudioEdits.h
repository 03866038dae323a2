#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Per-track audio edits, kept as their JSON until the audio edits model lands.
struct AudioEdits : OpaqueJson<AudioEdits> { };

} // namespace vido
