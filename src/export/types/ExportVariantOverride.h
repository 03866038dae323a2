#pragma once

#include "camera/types/CameraPlacementCases.h"
#include "speech/types/CaptionStyle.h"

#include <optional>

namespace vido {

// The camera and caption adjustments a project keeps for one export aspect.
// All fields absent means no adjustment, yet the override still counts as set.
struct ExportVariantOverride {
    std::optional<CameraLayout> cameraLayout;
    std::optional<CameraAnchor> cameraAnchor;
    std::optional<CaptionStyle::Position> captionPosition;

    bool operator==(const ExportVariantOverride&) const = default;

    // Absent fields are left out; an unknown value fails the document.
    static ExportVariantOverride fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
