#pragma once

#include "base/Uuid.h"

namespace vido {

// A stretch of the recording removed from the output; well formed when start < end.
struct CutRange {
    Uuid id = Uuid::create();
    double start = 0;
    double end = 0;

    bool operator==(const CutRange&) const = default;

    static CutRange fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
