#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Caption translations, kept as their JSON until that code owns them.
struct CaptionTranslation : OpaqueJson<CaptionTranslation> { };

} // namespace vido
