#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// The privacy review, kept as its JSON until that code owns it.
struct PrivacyReview : OpaqueJson<PrivacyReview> { };

} // namespace vido
