#pragma once

#include "model/types/OpaqueJson.h"

namespace vido {

// Records of annotations, kept as their JSON until that code owns them.
struct Annotation : OpaqueJson<Annotation> {
    struct Style : OpaqueJson<Style> { };
};

} // namespace vido
