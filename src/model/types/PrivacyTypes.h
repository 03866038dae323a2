#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of the privacy review and moving covers, kept as their JSON until that code owns them.
struct PrivacyReview : OpaqueJson<PrivacyReview> { };
struct MaskKeyframe : OpaqueJson<MaskKeyframe> { };

} // namespace vido
