#pragma once

#include "base/Uuid.h"

#include <optional>

namespace vido {

// What the user is placing on the stage. Equal when kind and payload are.
struct Placement {
    enum class Kind { zoom, coverKeyframe, cover, crop };

    Kind kind = Kind::cover;
    std::optional<Uuid> zoomID; // zoom: the zoom whose target is placed, none for a new zoom
    Uuid coverID;               // coverKeyframe
    double time = 0;            // coverKeyframe: seconds

    static Placement zoom(std::optional<Uuid> id) { return {Kind::zoom, id, {}, 0}; }
    static Placement coverKeyframe(Uuid cover, double seconds) { return {Kind::coverKeyframe, {}, cover, seconds}; }
    static Placement cover() { return {Kind::cover, {}, {}, 0}; }
    static Placement crop() { return {Kind::crop, {}, {}, 0}; }

    bool isCover() const;
    bool operator==(const Placement&) const = default;
};

} // namespace vido
