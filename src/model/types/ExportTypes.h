#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of the export variants, kept as their JSON until that code owns them.
struct ExportVariantOverride : OpaqueJson<ExportVariantOverride> { };

} // namespace vido
