#pragma once

#include "base/Uuid.h"

#include <optional>
#include <variant>

namespace vido {

// What the user is placing on the stage. Two values are equal when they have
// the same case and equal payloads.
struct Placement {
    // The target point of a zoom; none for a new zoom.
    struct Zoom {
        std::optional<Uuid> id;
        bool operator==(const Zoom&) const = default;
    };
    // A keyframe of a cover at a time in seconds.
    struct CoverKeyframe {
        Uuid cover;
        double time = 0;
        bool operator==(const CoverKeyframe&) const = default;
    };
    // A new cover.
    struct Cover {
        bool operator==(const Cover&) const = default;
    };
    // The source crop.
    struct Crop {
        bool operator==(const Crop&) const = default;
    };

    std::variant<Zoom, CoverKeyframe, Cover, Crop> value;

    bool isCover() const
    {
        return std::holds_alternative<Cover>(value) || std::holds_alternative<CoverKeyframe>(value);
    }
    bool operator==(const Placement&) const = default;
};

} // namespace vido
