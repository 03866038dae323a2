#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// The guide built from a project's steps, kept as its JSON until that code owns it.
struct GuideDocument : OpaqueJson<GuideDocument> { };

} // namespace vido
