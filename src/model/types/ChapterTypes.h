#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of chapters, kept as their JSON until that code owns them.
struct ChapterDocument : OpaqueJson<ChapterDocument> { };

} // namespace vido
