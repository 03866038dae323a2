#pragma once

#include "model/types/ZoomSegment.h"

namespace vido {

// What new zooms of a project or a look get: style, magnification and easing.
struct ZoomDefaults {
    ZoomSegment::Style style = ZoomSegment::Style::fullscreen;
    double strength = 1.65;
    ZoomSegment::Easing easing = ZoomSegment::Easing::mellow;

    bool operator==(const ZoomDefaults&) const = default;

    // All three keys are required.
    static ZoomDefaults fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
