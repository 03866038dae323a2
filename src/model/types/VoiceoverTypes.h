#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of voiceover clips, kept as their JSON until that code owns them.
struct VoiceoverClip : OpaqueJson<VoiceoverClip> { };
struct VoiceoverOriginal : OpaqueJson<VoiceoverOriginal> { };

} // namespace vido
