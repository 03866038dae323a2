#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of captions and their translations, kept as their JSON until that code owns them.
struct CaptionStyle : OpaqueJson<CaptionStyle> { };
struct CaptionTranslation : OpaqueJson<CaptionTranslation> { };
struct CaptionOverride : OpaqueJson<CaptionOverride> { };
struct CaptionEdgeEdit : OpaqueJson<CaptionEdgeEdit> { };

} // namespace vido
