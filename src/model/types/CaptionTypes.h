#pragma once

#include "model/types/EnumCoding.h"
#include "model/types/OpaqueJson.h"

namespace vido {

// Records of captions and their translations, kept as their JSON until that code owns them.
struct CaptionStyle : OpaqueJson<CaptionStyle> { };

// Where the captions stand in the frame.
enum class CaptionPosition { bottom, center, top };

template <> struct EnumStrings<CaptionPosition> {
    static constexpr std::array<EnumCase<CaptionPosition>, 3> cases{{
        {CaptionPosition::bottom, "bottom"},
        {CaptionPosition::center, "center"},
        {CaptionPosition::top, "top"},
    }};
};
struct CaptionTranslation : OpaqueJson<CaptionTranslation> { };
struct CaptionOverride : OpaqueJson<CaptionOverride> { };
struct CaptionEdgeEdit : OpaqueJson<CaptionEdgeEdit> { };

} // namespace vido
