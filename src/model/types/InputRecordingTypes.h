#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of input recording and the keystroke overlay, kept as their JSON until that code owns them.
struct InputRecording : OpaqueJson<InputRecording> { };
struct KeyboardStyle : OpaqueJson<KeyboardStyle> { };

} // namespace vido
