#pragma once

#include "base/Uuid.h"

#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// A wanted start or end, in source seconds, for the cue whose first word is
// part `part` of transcript word `word`.
struct CaptionEdgeEdit {
    Uuid word;
    double section = 0;
    int part = 0;
    std::optional<double> start;
    std::optional<double> end;

    bool operator==(const CaptionEdgeEdit&) const = default;

    static CaptionEdgeEdit fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
